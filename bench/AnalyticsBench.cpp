// Cost of an analytics event: appended to the data folder's file, kept in memory only, and the rewrite the cap makes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/analytics/AnalyticsService.h"
#include "engine/analytics/EventLine.h"
#include "engine/net/WebService.h"

namespace pr {
namespace {

namespace fs = std::filesystem;

// A folder of its own under the system temp folder, removed afterwards.
struct BenchFolder {
    fs::path path = fs::temp_directory_path() / ("pr-analytics-bench-" + std::to_string(::getpid()));
    BenchFolder() { fs::remove_all(path); }
    ~BenchFolder() { fs::remove_all(path); }
};

// An event the size the game's usually are: a name and three short parameters (about 110 bytes a line).
AnalyticsEvent typical() {
    return {12.5, "level_complete", {{"level", "12"}, {"score", "4120"}, {"lives", "2"}}};
}

void sendTypical(AnalyticsService& a, const AnalyticsEvent& e) {
    a.send(e.name, e.params, e.time);
}

// Appends, with the cap's rewrites amortised over the events between them.
void BM_AnalyticsSendToFile(benchmark::State& state) {
    Log::setEchoStderr(false);
    BenchFolder dir;
    MainThreadQueue queue;
    WebService web(queue);
    AnalyticsService a(dir.path, web);
    const AnalyticsEvent e = typical();
    for (auto _ : state) sendTypical(a, e);
}
BENCHMARK(BM_AnalyticsSendToFile);

void BM_AnalyticsSendInMemory(benchmark::State& state) {
    Log::setEchoStderr(false);
    MainThreadQueue queue;
    WebService web(queue);
    AnalyticsService a(std::nullopt, web);
    const AnalyticsEvent e = typical();
    for (auto _ : state) sendTypical(a, e);
}
BENCHMARK(BM_AnalyticsSendInMemory);

// Only the send that finds the file full: the oldest half dropped and the rest rewritten (temp file, fsync, rename).
void BM_AnalyticsCapRewrite(benchmark::State& state) {
    Log::setEchoStderr(false);
    BenchFolder dir;
    MainThreadQueue queue;
    WebService web(queue);
    AnalyticsService a(dir.path, web);
    const AnalyticsEvent e = typical();
    // Every line is the same, so the file's size is lines x this.
    const std::size_t line = EventLine::encode(e).size();
    for (auto _ : state) {
        state.PauseTiming();
        while ((a.unsent() + 1) * line <= AnalyticsService::kFileCap) sendTypical(a, e);
        state.ResumeTiming();
        sendTypical(a, e);
    }
    state.counters["lines_kept"] = static_cast<double>(a.unsent());
}
BENCHMARK(BM_AnalyticsCapRewrite)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pr
