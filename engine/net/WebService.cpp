// Requests are checked here, whatever carries them; refusals and aborts end at the next frame start.
#include "engine/net/WebService.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#include "engine/Log.h"
#include "engine/net/ScriptedResponder.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebTransport.h"

namespace pr {

namespace {
// A content type becomes part of a single header line in CurlTransfer, so a CR, LF or other
// control byte anywhere in it counts. The cast is needed because iscntrl takes values of unsigned
// char; a byte above 0x7F in a signed char would reach it as a negative number.
bool hasControl(const std::string& s) {
    return std::any_of(s.begin(), s.end(), [](char c) { return std::iscntrl(static_cast<unsigned char>(c)); });
}

// Empty when the request may be sent; else why not.
std::string refusal(const WebRequest& r) {
    if (!WebTransport::isWebAddress(r.url())) return "only http and https addresses are fetched";
    // Written as "not above 0" so that a NaN is refused as well; isfinite then refuses infinity,
    // which does pass the first test.
    if (!(r.timeoutSeconds() > 0.0) || !std::isfinite(r.timeoutSeconds()))
        return "the time-out must be a number of seconds above 0";
    if (hasControl(r.contentType())) return "the content type must be one line of text";
    return "";
}
}  // namespace

WebService::WebService(MainThreadQueue& queue)
    : queue_(queue), responder_(std::make_unique<ScriptedResponder>()), current_(responder_.get()) {}

WebService::~WebService() {
    // Raised first, so a picture being decoded stops instead of being waited for; then the worker is joined, so
    // nothing else touches a request while they are ended here.
    for (auto& r : sent_) r->abort();
    network_.reset();
    // Requests already done keep their outcome, because complete() returns early for them.
    for (auto& r : sent_) r->fail("aborted");
}

std::shared_ptr<WebRequest> WebService::get(const std::string& url, double timeoutSeconds) {
    return send(std::make_shared<WebRequest>("GET", url, "", "", timeoutSeconds));
}

std::shared_ptr<WebRequest> WebService::post(const std::string& url, std::string body, const std::string& contentType,
                                             double timeoutSeconds) {
    return send(std::make_shared<WebRequest>("POST", url, std::move(body), contentType, timeoutSeconds));
}

std::shared_ptr<WebRequest> WebService::getImage(const std::string& url, double timeoutSeconds) {
    return send(std::make_shared<WebRequest>("GET", url, "", "", timeoutSeconds, WebRequest::Wants::Image));
}

// A refused request is recorded in sent_ too, so inFlight() counts it and the destructor can end
// it like the others. The refusal itself waits in refused_ until tick(), so the caller gets back a
// request that is not done yet.
std::shared_ptr<WebRequest> WebService::send(std::shared_ptr<WebRequest> request) {
    sent_.push_back(request);
    if (std::string why = refusal(*request); !why.empty())
        refused_.push_back({request, std::move(why)});
    else
        current_->start(request, queue_);
    return request;
}

void WebService::setNetwork(NetworkFactory factory) {
    factory_ = std::move(factory);
}

void WebService::goOnline() {
    // The factory runs only while there is no network, so a second call reuses the first
    // transport. If the factory returned null, the next call tries it again.
    if (!network_ && factory_) network_ = factory_(queue_);
    if (!network_) {
        Log::line("No network in this build: web requests stay offline");
        return;
    }
    current_ = network_.get();
}

ScriptedResponder& WebService::responder() {
    current_ = responder_.get();
    return *responder_;
}

bool WebService::online() const {
    // Before the first successful goOnline network_ is null while current_ points at the
    // responder, so this compares unequal and gives false.
    return current_ == network_.get();
}

// The order decides which outcome wins, since a request keeps its first one: a refused request
// that was also aborted reports the refusal, and an aborted one reports "aborted" even if its
// answer falls due in this same tick. Both transports are ticked whichever is current, and the
// erase comes last so that requests ended above leave sent_ at once.
void WebService::tick(double realTime) {
    for (Refusal& r : refused_) r.request->fail(std::move(r.why));
    refused_.clear();
    for (auto& r : sent_)
        if (r->abortRequested()) r->fail("aborted");
    responder_->tick(realTime);
    if (network_) network_->tick(realTime);
    std::erase_if(sent_, [](const auto& r) { return r->isDone(); });
}

// Done requests have to be skipped here: an answer handed over between two ticks leaves its
// request in sent_ until the next one.
std::size_t WebService::inFlight() const {
    return static_cast<std::size_t>(
        std::count_if(sent_.begin(), sent_.end(), [](const auto& r) { return !r->isDone(); }));
}

}  // namespace pr
