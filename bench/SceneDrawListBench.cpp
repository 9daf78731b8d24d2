// What gathering the play scene's 3D view costs a frame: the one walk of the world into batches, culled and sorted.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchOptions.h"
#include "engine/Engine.h"
#include "engine/render/SceneDrawList.h"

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

}  // namespace
}  // namespace pr
