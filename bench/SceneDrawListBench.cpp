// What the draw lists cost a frame: gathering the play scene's 3D view (the one walk of the world into batches,
// culled and sorted), and telling that nothing changed on a still main menu, for the 3D view and the UI.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/BenchOptions.h"
#include "engine/Engine.h"
#include "engine/render/SceneDrawList.h"
#include "engine/ui/UiDrawList.h"

namespace pr {
namespace {

void BM_PlaySceneDrawList(benchmark::State& state) {
    Engine eng(benchOptions());
    std::string error;
    if (!eng.loadSceneNow("GamePlay", &error)) {
        state.SkipWithError(("GamePlay does not load: " + error).c_str());
        return;
    }
    // Two seconds in: the cars are on the road and the pendulum swings.
    for (int i = 0; i < 120; ++i) eng.stepFixed();
    SceneDrawList list;
    for (auto _ : state) {
        list.build(eng.world(), nullptr, 16.0f / 9.0f);
        benchmark::DoNotOptimize(list.instanceCount());
    }
    state.counters["instances"] = static_cast<double>(list.instanceCount());
}
BENCHMARK(BM_PlaySceneDrawList)->Unit(benchmark::kMicrosecond);

// Both lists built again over the main menu a second after it loaded, nothing touched (no font: no text quads).
// COLD 1: the caches are filled with other data before each build, as 16 ms of other work leaves them in a window.
void BM_StillMenuDrawLists(benchmark::State& state) {
    Engine eng(benchOptions());
    std::string error;
    if (!eng.loadSceneNow("MainMenu", &error)) {
        state.SkipWithError(("MainMenu does not load: " + error).c_str());
        return;
    }
    for (int i = 0; i < 60; ++i) eng.stepFixed();
    SceneDrawList scene;
    UiDrawList ui;
    const float w = static_cast<float>(eng.screenWidth()), h = static_cast<float>(eng.screenHeight());
    long rebuilt = 0;
    std::vector<std::uint64_t> other(state.range(0) ? (64u << 20) / sizeof(std::uint64_t) : 0);
    std::uint64_t sum = 0;
    for (auto _ : state) {
        if (!other.empty()) {
            state.PauseTiming();
            for (std::size_t i = 0; i < other.size(); i += 8) sum += ++other[i];
            state.ResumeTiming();
        }
        scene.build(eng.world(), eng.skybox(), w / h);
        ui.build(eng.input(), eng.world(), eng.overlay(), w, h);
        rebuilt += (scene.rebuilt() ? 1 : 0) + (ui.rebuilt() ? 1 : 0);
        benchmark::DoNotOptimize(scene.fingerprint() ^ ui.fingerprint());
    }
    benchmark::DoNotOptimize(sum);
    state.counters["rebuilt"] = static_cast<double>(rebuilt);
    state.counters["watched_3d"] = static_cast<double>(scene.watchedCount());
    state.counters["watched_ui"] = static_cast<double>(ui.watchedCount());
}
BENCHMARK(BM_StillMenuDrawLists)->ArgName("cold")->Arg(0)->Unit(benchmark::kMicrosecond);
// Filling the caches takes far longer than the build: a fixed count keeps the run short.
BENCHMARK(BM_StillMenuDrawLists)->ArgName("cold")->Arg(1)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pr
