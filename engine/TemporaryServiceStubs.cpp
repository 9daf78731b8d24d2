// Temporary stand-ins for the web and analytics services, only so this branch links and its tests run: every web
// request fails as a connection error at the next frame start, and analytics events are kept in memory.
#include <utility>

#include "engine/MainThreadQueue.h"
#include "engine/analytics/AnalyticsService.h"
#include "engine/net/ScriptedResponder.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebService.h"

namespace pr {

// Makes web requests that end in a connection error, and keeps analytics events in memory. get and
// post build a shared WebRequest and hand it to the ScriptedResponder, which queues it. The next
// tick, passed down from WebService, completes whatever is queued, and the caller reads the
// outcome from the request it still holds. Analytics runs apart from this: send appends to a
// bounded list held in Impl.
WebRequest::WebRequest(std::string method, std::string url, std::string body, std::string contentType,
                       double timeoutSeconds)
    : method_(std::move(method)),
      url_(std::move(url)),
      body_(std::move(body)),
      contentType_(std::move(contentType)),
      timeoutSeconds_(timeoutSeconds) {}

void WebRequest::abort() {
    if (!done_) abort_.store(true, std::memory_order_relaxed);
}

void WebRequest::complete(WebResult result, long responseCode, std::string text, std::string error) {
    // The first result stands; a later completion is ignored.
    if (done_) return;
    result_ = result;
    responseCode_ = responseCode;
    text_ = std::move(text);
    error_ = std::move(error);
    // Only success moves progress to 1; a failure stores back the value already reached.
    progress_.store(result == WebResult::Success ? 1.0f : progress_.load(std::memory_order_relaxed),
                    std::memory_order_relaxed);
    done_ = true;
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
    p.request = std::move(request);
    p.due = now_;
    // The failure is decided here whatever the URL, but delivered by tick, so the caller holds the
    // request before it is done.
    p.connectionError = true;
    p.error = "offline";
    pending_.push_back(std::move(p));
}

void ScriptedResponder::tick(double realTime) {
    now_ = realTime;
    std::vector<Pending> due;
    // Takes the whole queue in one step, so each request is completed once. The due time is not
    // compared: a request queued at time 10 ends at the very next tick.
    due.swap(pending_);
    for (Pending& p : due) p.request->complete(WebResult::ConnectionError, 0, "", p.error);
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

void WebService::goOnline() {}

ScriptedResponder& WebService::responder() {
    // Made on first use. transport_ owns the object and responder_ only points to it, so the two
    // must change together.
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

struct AnalyticsService::Impl {
    std::deque<AnalyticsEvent> recent;
    std::size_t sent = 0;
    std::filesystem::path file;
};

AnalyticsService::AnalyticsService(std::optional<std::filesystem::path> dataDir, WebService&)
    : impl_(std::make_unique<Impl>()) {
    // Without a data directory the path stays empty.
    if (dataDir) impl_->file = *dataDir / "analytics.jsonl";
}

AnalyticsService::~AnalyticsService() = default;

void AnalyticsService::send(const std::string& name, std::vector<std::pair<std::string, std::string>> params,
                            double time) {
    impl_->recent.push_back({time, name, std::move(params)});
    // Drops the oldest event past the limit while sent keeps counting: after kRecent + 3 sends the
    // list holds kRecent events and sentCount gives kRecent + 3.
    if (impl_->recent.size() > kRecent) impl_->recent.pop_front();
    ++impl_->sent;
}

void AnalyticsService::setCollector(std::string) {}

void AnalyticsService::tick(double) {}

const std::deque<AnalyticsEvent>& AnalyticsService::recent() const {
    return impl_->recent;
}

std::size_t AnalyticsService::sentCount() const {
    return impl_->sent;
}

const std::filesystem::path& AnalyticsService::file() const {
    return impl_->file;
}

}  // namespace pr
