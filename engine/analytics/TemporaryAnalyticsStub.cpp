// A stand-in for the analytics service until its own implementation is merged: it keeps recent events in memory only.
#include "engine/analytics/AnalyticsService.h"

namespace pr {

struct AnalyticsService::Impl {
    std::deque<AnalyticsEvent> recent;
    std::size_t sent = 0;
    std::filesystem::path file;
};

AnalyticsService::AnalyticsService(std::optional<std::filesystem::path>, WebService&)
    : impl_(std::make_unique<Impl>()) {}
AnalyticsService::~AnalyticsService() = default;
void AnalyticsService::send(const std::string& name, std::vector<std::pair<std::string, std::string>> params,
                            double time) {
    impl_->recent.push_back({time, name, std::move(params)});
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
