// Deterministic: answers come at the first frame start whose real time reaches their due time, never sooner.
#include "engine/net/ScriptedResponder.h"

#include <utility>

#include "engine/Log.h"
#include "engine/net/WebAnswer.h"
#include "engine/net/WebRequest.h"

namespace pr {

namespace {
// Frame times summed in floating point land a hair short of a whole number of frames.
constexpr double kDueSlack = 1e-9;
}  // namespace

void ScriptedResponder::serve(const std::string& url, std::string body, double delaySeconds) {
    answers_[url] = Answer{200, std::move(body), delaySeconds};
}

void ScriptedResponder::status(const std::string& url, int code, double delaySeconds) {
    answers_[url] = Answer{code, "", delaySeconds};
}

void ScriptedResponder::start(std::shared_ptr<WebRequest> request, MainThreadQueue&) {
    ++received_;
    Pending p;
    double delay = 0.0;
    if (auto it = answers_.find(request->url()); it != answers_.end()) {
        p.code = it->second.code;
        delay = it->second.delay;
        if (it->second.body.size() > kBodyCap) {
            p.connectionError = true;
            p.error = kTooLarge;
        } else {
            p.body = it->second.body;
        }
    } else if (online_) {
        p.code = 200;
    } else {
        p.connectionError = true;
        p.error = "no network (offline)";
    }
    const double timeout = request->timeoutSeconds();
    if (delay > timeout) {
        p.connectionError = true;
        p.error = timedOut(timeout);
        delay = timeout;
    }
    p.due = now_ + delay;
    p.request = std::move(request);
    pending_.push_back(std::move(p));
}

void ScriptedResponder::tick(double realTime) {
    now_ = realTime;
    std::vector<Pending> waiting;
    for (Pending& p : pending_) {
        WebRequest& r = *p.request;
        // An abort is only ever asked of a request that is not done; the service may have ended it already.
        if (r.abortRequested()) {
            ++aborted_;
            r.fail("aborted");
            continue;
        }
        if (r.isDone()) continue;
        if (realTime + kDueSlack < p.due)
            waiting.push_back(std::move(p));
        else if (p.connectionError)
            r.fail(std::move(p.error));
        else
            WebAnswer::prepare(r, p.code, std::move(p.body)).deliverTo(r);
    }
    pending_ = std::move(waiting);
}

}  // namespace pr
