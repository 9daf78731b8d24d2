// The engine's analytics events: each one a JSON line in DATA/analytics.jsonl (kept under its cap), and, when a
// collector address is set, sent there in batches in the background, removed only once the collector took them.
#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pr {

class WebService;

struct AnalyticsEvent {
    double time = 0.0;
    std::string name;
    // Named parameters in the order given.
    std::vector<std::pair<std::string, std::string>> params;
};

class AnalyticsService {
public:
    // No data folder: events are kept in memory only.
    AnalyticsService(std::optional<std::filesystem::path> dataDir, WebService& web);
    ~AnalyticsService();
    AnalyticsService(const AnalyticsService&) = delete;
    AnalyticsService& operator=(const AnalyticsService&) = delete;

    // Main thread. TIME is the engine's game-independent clock reading (real seconds since start).
    void send(const std::string& name, std::vector<std::pair<std::string, std::string>> params, double time);
    // Empty (the default): nothing is posted.
    void setCollector(std::string url);
    // Main thread, each frame: posts a due batch, takes answers, backs off after failures.
    void tick(double realTime);

    // The latest events sent in this process (at most kRecent), oldest first, and how many were sent in all: event
    // number N (counted from 0) is recent()[N - (sentCount() - recent().size())] while it is kept.
    const std::deque<AnalyticsEvent>& recent() const;
    std::size_t sentCount() const;
    static constexpr std::size_t kRecent = 10000;
    // Events not yet taken by the collector: the file's lines (in memory only while the file cannot be written).
    std::size_t unsent() const;
    // The outbox file (empty without a data folder), and its size cap (over it the oldest half of the lines is
    // dropped).
    const std::filesystem::path& file() const;
    static constexpr std::size_t kFileCap = 1024 * 1024;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace pr
