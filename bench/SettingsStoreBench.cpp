// Starting the game on settings files near the store's 16 MiB cap: a real store of many keys, and a file of brackets.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Log.h"
#include "engine/SettingsStore.h"

namespace pr {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kCap = 16 * 1024 * 1024;

fs::path benchFolder(const char* name) {
    const fs::path dir = fs::temp_directory_path() / ("pr-settings-bench-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

void BM_SettingsLoadNearTheCap(benchmark::State& state) {
    const fs::path dir = benchFolder("keys");
    std::size_t keys = 0;
    {
        SettingsStore store(dir);
        // About 60 bytes a key in the file.
        for (; keys < kCap / 64; ++keys) store.setInt("level-" + std::to_string(keys) + "-best-score", 1000);
        if (!store.flush()) {
            state.SkipWithError("could not write the store");
            return;
        }
    }
    for (auto _ : state) {
        SettingsStore store(dir);
        if (store.values().size() != keys) {
            state.SkipWithError("the store lost keys");
            break;
        }
    }
    state.counters["file_bytes"] = static_cast<double>(fs::file_size(dir / "settings.json"));
    fs::remove_all(dir);
}
BENCHMARK(BM_SettingsLoadNearTheCap)->Unit(benchmark::kMillisecond);

void BM_SettingsRefuseBracketsAtTheCap(benchmark::State& state) {
    const fs::path dir = benchFolder("brackets");
    // Each start sets the file aside with a log line.
    Log::setEchoStderr(false);
    const std::string text(kCap, '[');
    for (auto _ : state) {
        state.PauseTiming();
        std::ofstream(dir / "settings.json", std::ios::binary) << text;
        state.ResumeTiming();
        SettingsStore store(dir);
        benchmark::DoNotOptimize(store.values().size());
        state.PauseTiming();
        for (const auto& entry : fs::directory_iterator(dir)) fs::remove(entry.path());
        state.ResumeTiming();
    }
    Log::setEchoStderr(true);
    fs::remove_all(dir);
}
BENCHMARK(BM_SettingsRefuseBracketsAtTheCap)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pr
