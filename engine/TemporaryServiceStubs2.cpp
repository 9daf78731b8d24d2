// Stand-ins for the web service and the ad sandbox until their own code lands: the ad network does nothing, and every
// web request goes to the scripted responder, which answers at a later frame start.
#include <algorithm>
#include <utility>

#include "engine/MainThreadQueue.h"
#include "engine/adsdk/SandboxAdNetwork.h"
#include "engine/net/ScriptedResponder.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebService.h"
#include "engine/ui/OverlayLayer.h"

namespace pr {

// Plays back scripted answers to web requests in step with the frame clock. serve and status file
// an answer under a URL; get and post build a shared WebRequest, and start turns the matching
// answer into a pending entry with a due time. tick then completes the entries that are due or
// aborted. Results therefore appear only during a tick, and times count from the clock reading of
// the last one.
WebRequest::WebRequest(std::string method, std::string url, std::string body, std::string contentType,
                       double timeoutSeconds)
    : method_(std::move(method)),
      url_(std::move(url)),
      body_(std::move(body)),
      contentType_(std::move(contentType)),
      timeoutSeconds_(timeoutSeconds) {}

void WebRequest::abort() {
    // Only raises a flag; the next tick sees it and completes the request as aborted, even before
    // its due time. A finished request keeps its result.
    if (!done_) abort_.store(true, std::memory_order_relaxed);
}

void WebRequest::complete(WebResult result, long responseCode, std::string text, std::string error) {
    if (done_) return;
    result_ = result;
    responseCode_ = responseCode;
    text_ = std::move(text);
    error_ = std::move(error);
    if (result == WebResult::Success) setProgress(1.0f);
    done_ = true;
}

WebService::WebService(MainThreadQueue& queue) : queue_(queue) {}

WebService::~WebService() = default;

std::shared_ptr<WebRequest> WebService::get(const std::string& url, double timeoutSeconds) {
    auto r = std::make_shared<WebRequest>("GET", url, "", "", timeoutSeconds);
    responder().start(r, queue_);
    return r;
}

std::shared_ptr<WebRequest> WebService::post(const std::string& url, std::string body, const std::string& contentType,
                                             double timeoutSeconds) {
    auto r = std::make_shared<WebRequest>("POST", url, std::move(body), contentType, timeoutSeconds);
    responder().start(r, queue_);
    return r;
}

// These stand-ins never reach the network.
void WebService::goOnline() {}

ScriptedResponder& WebService::responder() {
    if (!responder_) {
        auto r = std::make_unique<ScriptedResponder>();
        responder_ = r.get();
        transport_ = std::move(r);
    }
    return *responder_;
}

bool WebService::online() const {
    return false;
}

void WebService::tick(double realTime) {
    if (transport_) transport_->tick(realTime);
}

std::size_t WebService::inFlight() const {
    return transport_ ? transport_->inFlight() : 0;
}

void ScriptedResponder::serve(const std::string& url, std::string body, double delaySeconds) {
    answers_[url] = Answer{200, std::move(body), delaySeconds};
}

void ScriptedResponder::status(const std::string& url, int code, double delaySeconds) {
    answers_[url] = Answer{code, "", delaySeconds};
}

void ScriptedResponder::start(std::shared_ptr<WebRequest> request, MainThreadQueue&) {
    ++received_;
    Pending p;
    p.due = now_;
    // The answer is copied into the pending entry now, so scripting the URL again later does not
    // alter a request already started.
    auto it = answers_.find(request->url());
    if (it != answers_.end()) {
        p.due = now_ + it->second.delay;
        p.code = it->second.code;
        p.body = it->second.body;
        // An answer slower than the timeout becomes a failure at the timeout: started at 10 with
        // delay 5 and timeout 3, it ends at 13 as timed out. A delay equal to the timeout still
        // answers.
        if (it->second.delay > request->timeoutSeconds()) {
            p.due = now_ + request->timeoutSeconds();
            p.connectionError = true;
            p.error = "timed out";
        }
    } else if (online_) {
        p.code = 200;
    } else {
        p.connectionError = true;
        p.error = "connection refused";
    }
    // Moved last, because the URL and timeout are read from the request above.
    p.request = std::move(request);
    pending_.push_back(std::move(p));
}

void ScriptedResponder::tick(double realTime) {
    now_ = realTime;
    std::vector<Pending> due;
    // Entries that must wait go to the front and finished ones to the back, both in start order,
    // so requests due in the same tick complete in the order they were made.
    auto split = std::stable_partition(pending_.begin(), pending_.end(), [&](const Pending& p) {
        return !(p.due <= realTime || p.request->abortRequested());
    });
    std::move(split, pending_.end(), std::back_inserter(due));
    pending_.erase(split, pending_.end());
    for (Pending& p : due) {
        // Abort is tested first, so it wins over an answer due in the same tick. After that, a
        // code of 400 or more is a protocol error that keeps its body (404 gives "HTTP 404"), and
        // a lower one is a success.
        if (p.request->abortRequested())
            p.request->complete(WebResult::ConnectionError, 0, "", "aborted");
        else if (p.connectionError)
            p.request->complete(WebResult::ConnectionError, 0, "", p.error);
        else if (p.code >= 400)
            p.request->complete(WebResult::ProtocolError, p.code, p.body, "HTTP " + std::to_string(p.code));
        else
            p.request->complete(WebResult::Success, p.code, p.body, "");
    }
}

}  // namespace pr
