// Events go to the outbox (the analytics file) at once; the collector gets them in batches, one request at a time,
// and a batch leaves the outbox only when the collector answered 2xx, so a lost answer means a resend, never a loss.
#include "engine/analytics/AnalyticsService.h"

#include "engine/Log.h"
#include "engine/analytics/EventLine.h"
#include "engine/analytics/Outbox.h"
#include "engine/analytics/RetryBackoff.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebService.h"

namespace pr {

namespace {
// A batch is newline-delimited JSON: the file's lines as they are.
constexpr const char* kContentType = "application/x-ndjson";
constexpr std::size_t kBatchLines = 100;
constexpr std::size_t kBatchBytes = 64 * 1024;
constexpr double kPostTimeout = 30.0;
// After a failed post: 1 s, doubling up to 5 minutes, for as long as the game runs.
constexpr double kFirstRetry = 1.0;
constexpr double kMaxRetry = 300.0;

std::optional<std::filesystem::path> fileIn(const std::optional<std::filesystem::path>& dataDir) {
    if (!dataDir) return std::nullopt;
    return *dataDir / "analytics.jsonl";
}

bool took(const WebRequest& r) {
    return r.result() == WebResult::Success && r.responseCode() >= 200 && r.responseCode() < 300;
}
}  // namespace

struct AnalyticsService::Impl {
    Impl(const std::optional<std::filesystem::path>& dataDir, WebService& w)
        : web(w), file(fileIn(dataDir).value_or(std::filesystem::path())), outbox(fileIn(dataDir), kFileCap) {}

    void answered(double now);
    void postDue(double now);

    WebService& web;
    std::filesystem::path file;
    Outbox outbox;
    std::deque<AnalyticsEvent> recent;
    std::size_t sent = 0;
    std::string collector;
    std::shared_ptr<WebRequest> inFlight;
    // Serial of the in-flight batch's last line.
    std::uint64_t inFlightLast = 0;
    RetryBackoff backoff{kFirstRetry, kMaxRetry};
    bool failureLogged = false;
};

void AnalyticsService::Impl::answered(double now) {
    std::shared_ptr<WebRequest> r = std::move(inFlight);
    inFlight.reset();
    if (took(*r)) {
        outbox.removeThrough(inFlightLast);
        backoff.succeeded();
        failureLogged = false;
        return;
    }
    backoff.failed(now);
    if (!failureLogged) {
        std::string why = r->error().empty() ? "HTTP " + std::to_string(r->responseCode()) : r->error();
        Log::line("Analytics events could not be posted to " + r->url() + " (" + why + "); trying again later");
    }
    failureLogged = true;
}

void AnalyticsService::Impl::postDue(double now) {
    if (collector.empty() || outbox.empty() || !backoff.due(now)) return;
    Outbox::Batch batch = outbox.oldest(kBatchLines, kBatchBytes);
    inFlightLast = batch.last;
    inFlight = web.post(collector, std::move(batch.body), kContentType, kPostTimeout);
}

AnalyticsService::AnalyticsService(std::optional<std::filesystem::path> dataDir, WebService& web)
    : impl_(std::make_unique<Impl>(dataDir, web)) {}

AnalyticsService::~AnalyticsService() = default;

void AnalyticsService::send(const std::string& name, std::vector<std::pair<std::string, std::string>> params,
                            double time) {
    AnalyticsEvent event{time, name, std::move(params)};
    impl_->outbox.add(EventLine::encode(event));
    impl_->recent.push_back(std::move(event));
    if (impl_->recent.size() > kRecent) impl_->recent.pop_front();
    ++impl_->sent;
}

void AnalyticsService::setCollector(std::string url) {
    if (url == impl_->collector) return;
    impl_->collector = std::move(url);
    // A new address is tried at once.
    impl_->backoff.succeeded();
    impl_->failureLogged = false;
}

void AnalyticsService::tick(double realTime) {
    impl_->outbox.tick(realTime);
    if (impl_->inFlight) {
        if (!impl_->inFlight->isDone()) return;
        impl_->answered(realTime);
    }
    impl_->postDue(realTime);
}

const std::deque<AnalyticsEvent>& AnalyticsService::recent() const {
    return impl_->recent;
}

std::size_t AnalyticsService::sentCount() const {
    return impl_->sent;
}

std::size_t AnalyticsService::unsent() const {
    return impl_->outbox.lines();
}

const std::filesystem::path& AnalyticsService::file() const {
    return impl_->file;
}

}  // namespace pr
