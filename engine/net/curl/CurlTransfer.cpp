// Every limit is set on the handle before it runs: schemes, redirects, time-outs, stall, TLS checks and the body cap.
#include "engine/net/curl/CurlTransfer.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <utility>

#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/net/WebAnswer.h"
#include "engine/net/WebRequest.h"
#include "engine/net/curl/ImageDecodeWorker.h"

namespace pr {

namespace {
// Whole milliseconds, at least 1 (curl reads 0 as "no limit") and at most a day.
long milliseconds(double seconds) {
    return std::lround(std::clamp(seconds, 0.001, 86400.0) * 1000.0);
}

// Curl's own texts can span lines; an error is one.
std::string oneLine(std::string s) {
    std::replace_if(
        s.begin(), s.end(), [](char c) { return c == '\n' || c == '\r' || c == '\t'; }, ' ');
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

bool startsWith(const char* s, const char* prefix) {
    return std::string(s).rfind(prefix, 0) == 0;
}
}  // namespace

long CurlTransfer::stallSeconds(double timeoutSeconds) {
    double half = std::isfinite(timeoutSeconds) ? std::floor(timeoutSeconds / 2.0) : kStallSeconds;
    return std::clamp(static_cast<long>(std::clamp(half, 1.0, 1e6)), 1L, kStallSeconds);
}

CurlTransfer::CurlTransfer(std::shared_ptr<WebRequest> request, MainThreadQueue& queue, const std::string& noProxy,
                           double secondsLeft)
    : request_(std::move(request)), queue_(queue), easy_(curl_easy_init()) {
    if (!easy_) return;
    const WebRequest& r = *request_;
    const double timeout = r.timeoutSeconds();
    curl_easy_setopt(easy_, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy_, CURLOPT_URL, r.url().c_str());
    curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, error_);
    // No SIGALRM for time-outs: signals would reach whatever thread the game is running.
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
    // The time-out counts the name lookup too; a lookup nobody answers is left behind, never waited for.
    curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, milliseconds(secondsLeft));
    curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, milliseconds(std::min(secondsLeft, kConnectSeconds)));
    curl_easy_setopt(easy_, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_LIMIT, kStallBytesPerSecond);
    curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_TIME, stallSeconds(timeout));
    // An answer that says up front it is over the cap is refused before its body comes.
    curl_easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kBodyCap));
    if (!noProxy.empty()) curl_easy_setopt(easy_, CURLOPT_NOPROXY, noProxy.c_str());
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &CurlTransfer::onData);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy_, CURLOPT_XFERINFOFUNCTION, &CurlTransfer::onProgress);
    curl_easy_setopt(easy_, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(easy_, CURLOPT_NOPROGRESS, 0L);
    if (r.method() == "POST") {
        curl_easy_setopt(easy_, CURLOPT_POST, 1L);
        // A redirected POST stays a POST with its body (a 301, 302 or 303 would otherwise turn it into a GET).
        curl_easy_setopt(easy_, CURLOPT_POSTREDIR, static_cast<long>(CURL_REDIR_POST_ALL));
        // The request outlives its transfer, so its body is sent from where it is.
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, r.body().data());
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body().size()));
        if (!r.contentType().empty())
            headers_ = curl_slist_append(headers_, ("Content-Type: " + r.contentType()).c_str());
        // No "100 continue" round trip before the body.
        headers_ = curl_slist_append(headers_, "Expect:");
        curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
    } else {
        curl_easy_setopt(easy_, CURLOPT_HTTPGET, 1L);
    }
}

CurlTransfer::~CurlTransfer() {
    if (easy_) curl_easy_cleanup(easy_);
    curl_slist_free_all(headers_);
}

std::size_t CurlTransfer::onData(char* data, std::size_t size, std::size_t count, void* self) {
    auto* t = static_cast<CurlTransfer*>(self);
    const std::size_t n = size * count;
    // Returning less than was given ends the transfer with a write error.
    if (n > kBodyCap - t->body_.size()) {
        t->oversize_ = true;
        return 0;
    }
    t->body_.append(data, n);
    return n;
}

int CurlTransfer::onProgress(void* self, curl_off_t downTotal, curl_off_t downNow, curl_off_t, curl_off_t) {
    auto* t = static_cast<CurlTransfer*>(self);
    // Non-zero ends the transfer at once.
    if (t->request_->abortRequested()) return 1;
    if (downTotal > 0) t->request_->setProgress(static_cast<float>(downNow) / static_cast<float>(downTotal));
    return 0;
}

bool CurlTransfer::finish(CURLcode code, ImageDecodeWorker& decoder) {
    std::shared_ptr<WebRequest> r = request_;
    if (code != CURLE_OK) {
        fail(why(code));
        return false;
    }
    const char* method = nullptr;
    curl_easy_getinfo(easy_, CURLINFO_EFFECTIVE_METHOD, &method);
    // Whatever answered a POST that arrived as something else never got the body.
    if (method && r->method() != method) {
        fail("the redirect turned the " + r->method() + " into a " + method);
        return false;
    }
    long status = 0;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    if (r->wantsImage() && status < WebRequest::kFirstErrorStatus) {
        decoder.decode(r, status, std::move(body_), queue_);
        return true;
    }
    queue_.post([r, a = WebAnswer::prepare(*r, status, std::move(body_))]() mutable { a.deliverTo(*r); });
    return false;
}

void CurlTransfer::fail(std::string why) {
    std::shared_ptr<WebRequest> r = request_;
    queue_.post([r, why = std::move(why)]() mutable { r->fail(std::move(why)); });
}

std::string CurlTransfer::why(CURLcode code) const {
    const double timeout = request_->timeoutSeconds();
    long redirects = 0;
    curl_easy_getinfo(easy_, CURLINFO_REDIRECT_COUNT, &redirects);
    switch (code) {
        case CURLE_COULDNT_CONNECT: {
            long os = 0;
            curl_easy_getinfo(easy_, CURLINFO_OS_ERRNO, &os);
            if (os == ECONNREFUSED) return "connection refused";
            if (os == ENETUNREACH) return "network unreachable";
            if (os == EHOSTUNREACH) return "host unreachable";
            return "could not connect";
        }
        case CURLE_COULDNT_RESOLVE_HOST:
            return "unknown host";
        case CURLE_COULDNT_RESOLVE_PROXY:
            return "unknown proxy";
        case CURLE_OPERATION_TIMEDOUT:
            // Curl says which of its clocks ran out only in its message.
            if (startsWith(error_, "Operation too slow"))
                return "stalled: under " + std::to_string(kStallBytesPerSecond) + " byte/s for " +
                       std::to_string(stallSeconds(timeout)) + " s";
            if (startsWith(error_, "Connection timed out") || startsWith(error_, "Failed to connect"))
                return "could not connect within " + fmtNum(std::min(timeout, kConnectSeconds)) + " s";
            return WebTransport::timedOut(timeout);
        case CURLE_UNSUPPORTED_PROTOCOL:
            // Curl files answers it cannot read as HTTP under this code too.
            if (startsWith(error_, "Received HTTP/0.9")) return "the server's answer has no HTTP status line";
            if (startsWith(error_, "Unsupported HTTP version") || startsWith(error_, "Unsupported response code"))
                return "the server's status line is unreadable";
            return redirects > 0 ? "redirected to an address that is not http or https"
                                 : "only http and https addresses are fetched";
        case CURLE_TOO_MANY_REDIRECTS:
            return "more than " + std::to_string(kMaxRedirects) + " redirects";
        case CURLE_FILESIZE_EXCEEDED:
            return WebTransport::kTooLarge;
        case CURLE_WRITE_ERROR:
            if (oversize_) return WebTransport::kTooLarge;
            break;
        case CURLE_ABORTED_BY_CALLBACK:
            return "aborted";
        case CURLE_URL_MALFORMAT:
            return "malformed address";
        case CURLE_PEER_FAILED_VERIFICATION:
            return "the server's certificate is not trusted";
        case CURLE_SSL_CONNECT_ERROR:
            return "secure connection failed";
        case CURLE_GOT_NOTHING:
            return "the server closed the connection without an answer";
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
            return "the connection broke";
        default:
            break;
    }
    std::string text = error_[0] ? error_ : curl_easy_strerror(code);
    return oneLine(text);
}

}  // namespace pr
