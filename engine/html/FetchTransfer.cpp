// Every callback finds its transfer by the number in the fetch's user data; a transfer that is gone is no longer in
// the table, and its browser request lost its handlers before emscripten freed the fetch.
#include "engine/html/FetchTransfer.h"

#include <emscripten.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <utility>

#include "engine/net/WebRequest.h"
#include "engine/net/WebTransport.h"

// The browser's request behind emscripten fetch ID loses its handlers and is cancelled: it never calls back again, and
// its connection closes.
// JavaScript, which the formatter would break.
// clang-format off
EM_JS(void, pr_fetch_drop, (unsigned id), {
    var x = Fetch.xhrs[id - 1];
    if (!x) return;
    x.onload = x.onerror = x.ontimeout = x.onprogress = x.onreadystatechange = null;
    x.abort();
});
// clang-format on

// The body length the answer of fetch ID announced, or -1.
// JavaScript, which the formatter would break.
// clang-format off
EM_JS(double, pr_fetch_announced_length, (unsigned id), {
    var x = Fetch.xhrs[id - 1];
    var v = x ? x.getResponseHeader("Content-Length") : null;
    var n = v === null ? NaN : Number(v);
    return isFinite(n) && n >= 0 ? n : -1;
});
// clang-format on

// 1 when the answer of fetch ID came from another address than the one asked: the browser followed a redirect.
// JavaScript, which the formatter would break.
// clang-format off
EM_JS(int, pr_fetch_redirected, (unsigned id), {
    var x = Fetch.xhrs[id - 1];
    if (!x || !x.responseURL) return 0;
    try {
        var asked = new URL(x.url_, typeof location !== "undefined" ? location.href : undefined);
        asked.hash = "";
        return asked.href !== x.responseURL ? 1 : 0;
    } catch (e) {
        return 0;
    }
});
// clang-format on

// 1 when the browser reads URL as an address at all: an XMLHttpRequest opened on one it cannot read throws.
// JavaScript, which the formatter would break.
// clang-format off
EM_JS(int, pr_fetch_address_readable, (const char* url), {
    try {
        new URL(UTF8ToString(url));
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

namespace pr {

namespace {
// The transfers alive, by number: what a callback can reach.
std::unordered_map<std::uint32_t, FetchTransfer*>& live() {
    static std::unordered_map<std::uint32_t, FetchTransfer*> transfers;
    return transfers;
}

std::uint32_t nextId() {
    static std::uint32_t last = 0;
    return ++last;
}

// A header value the browser takes: it throws on one outside Latin-1, and WebService already refuses control
// characters.
bool plainText(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

constexpr unsigned short kHeadersReceived = 2;
constexpr unsigned short kLoading = 3;
constexpr unsigned short kDone = 4;
}  // namespace

FetchTransfer::FetchTransfer(std::shared_ptr<WebRequest> request, double deadlineMs)
    : id_(nextId()), request_(std::move(request)), deadlineMs_(deadlineMs) {
    const WebRequest& r = *request_;
    if (!pr_fetch_address_readable(r.url().c_str())) {
        end({0, "", "malformed address"});
        return;
    }
    if (!plainText(r.contentType())) {
        end({0, "", "the content type must be plain ASCII"});
        return;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    assert(r.method().size() < sizeof attr.requestMethod && "a request's method is GET or POST");
    std::strcpy(attr.requestMethod, r.method().c_str());
    attr.userData = reinterpret_cast<void*>(static_cast<std::uintptr_t>(id_));
    attr.onsuccess = &FetchTransfer::onSuccess;
    attr.onerror = &FetchTransfer::onError;
    attr.onprogress = &FetchTransfer::onProgress;
    attr.onreadystatechange = &FetchTransfer::onReadyStateChange;
    // Into memory, never by way of emscripten's IndexedDB store of downloads.
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
    // The browser gives up too, so that a request still ends while no frame comes (a hidden tab).
    const double left = std::ceil(deadlineMs - emscripten_get_now());
    attr.timeoutMSecs = static_cast<unsigned long>(std::clamp(left, 1.0, 86400000.0));
    const char* headers[] = {"Content-Type", r.contentType().c_str(), nullptr};
    if (r.method() == "POST") {
        // Copied by the browser when it sends.
        attr.requestData = r.body().data();
        attr.requestDataSize = r.body().size();
        if (!r.contentType().empty()) attr.requestHeaders = headers;
    }
    live()[id_] = this;
    // A send the browser refuses at once calls back before emscripten_fetch returns.
    starting_ = true;
    fetch_ = emscripten_fetch(&attr, r.url().c_str());
    starting_ = false;
    if (!fetch_)
        end({0, "", "the transfer could not start"});
    else if (ended_)
        release();
}

FetchTransfer::~FetchTransfer() {
    release();
}

void FetchTransfer::stop(std::string why) {
    end({0, "", std::move(why)});
}

FetchTransfer* FetchTransfer::find(emscripten_fetch_t* fetch) {
    const auto id = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(fetch->userData));
    const auto it = live().find(id);
    return it == live().end() ? nullptr : it->second;
}

void FetchTransfer::onSuccess(emscripten_fetch_t* fetch) {
    if (FetchTransfer* t = find(fetch)) t->answered(fetch);
}

void FetchTransfer::onError(emscripten_fetch_t* fetch) {
    if (FetchTransfer* t = find(fetch)) t->failed(fetch);
}

void FetchTransfer::onProgress(emscripten_fetch_t* fetch) {
    FetchTransfer* t = find(fetch);
    if (!t) return;
    // Without streaming, the offset is what has come so far; the total is 0 when the length is not known.
    const std::uint64_t total = fetch->totalBytes, loaded = fetch->dataOffset;
    if (total > WebTransport::kBodyCap || loaded > WebTransport::kBodyCap) {
        t->stop(WebTransport::kTooLarge);
        return;
    }
    if (total > 0) t->request_->setProgress(static_cast<float>(loaded) / static_cast<float>(total));
}

void FetchTransfer::onReadyStateChange(emscripten_fetch_t* fetch) {
    FetchTransfer* t = find(fetch);
    // A failure jumps straight to done: only these two say the answer's headers came.
    if (!t || (fetch->readyState != kHeadersReceived && fetch->readyState != kLoading)) return;
    t->headers_ = true;
    // An answer that says up front it is over the cap is refused before its body comes.
    if (fetch->readyState == kHeadersReceived &&
        pr_fetch_announced_length(fetch->id) > static_cast<double>(WebTransport::kBodyCap))
        t->stop(WebTransport::kTooLarge);
}

void FetchTransfer::answered(emscripten_fetch_t* fetch) {
    if (fetch->numBytes > WebTransport::kBodyCap) {
        stop(WebTransport::kTooLarge);
        return;
    }
    // The browser follows redirects itself and turns a POST into a GET after a 301, 302 or 303 without saying which
    // it was: whatever answered may never have had the body.
    if (request_->method() == "POST" && pr_fetch_redirected(fetch->id)) {
        stop("the POST was redirected, and the browser may have sent it on without its body");
        return;
    }
    const auto size = static_cast<std::size_t>(fetch->numBytes);
    end({fetch->status, size > 0 ? std::string(fetch->data, size) : std::string(), ""});
}

void FetchTransfer::failed(emscripten_fetch_t* fetch) {
    // First: after the browser's own time-out the status may still be the one the headers brought.
    if (emscripten_get_now() >= deadlineMs_ - 1.0) {
        stop(WebTransport::timedOut(request_->timeoutSeconds()));
        return;
    }
    // An HTTP error status comes here with its body.
    if (fetch->status > 0 && fetch->readyState == kDone) {
        answered(fetch);
        return;
    }
    // The browser tells a page no more than that the request failed.
    stop(headers_ ? "the connection broke" : "could not connect");
}

void FetchTransfer::end(Outcome outcome) {
    if (ended_) return;
    ended_ = true;
    outcome_ = std::move(outcome);
    if (!starting_) release();
}

void FetchTransfer::release() {
    live().erase(id_);
    if (!fetch_) return;
    pr_fetch_drop(fetch_->id);
    // Its error handler, called here for a request still running, finds nothing: the number is out of the table.
    emscripten_fetch_close(fetch_);
    fetch_ = nullptr;
}

}  // namespace pr
