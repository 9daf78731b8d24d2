// Frame cost of the engine: per active behaviour, and a whole headless scene of 100 objects.
#include <benchmark/benchmark.h>

#include "bench/BenchOptions.h"
#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/math/Quat.h"
#include "engine/physics/BoxCollider.h"

namespace pr {
namespace {

// A behaviour with a small per-frame job, like most of the game's pollers.
class Ticker : public Behaviour {
public:
    float angle = 0;
    void onFrame() override { angle += 0.5f; }
};

// Spins its object a little every frame, as the scene's animated props do.
class Spinner : public Behaviour {
public:
    void onFrame() override { transform().rotateLocal({0, 90.0f * static_cast<float>(1.0 / 60.0), 0}); }
};

void BM_FramePerBehaviour(benchmark::State& state) {
    Engine eng(benchOptions());
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) eng.world().createObject("T")->addComponent<Ticker>();
    eng.stepFixed();
    for (auto _ : state) eng.stepFixed();
    state.counters["behaviours"] = n;
    state.counters["ns_per_behaviour"] = benchmark::Counter(static_cast<double>(state.iterations()) * n,
                                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FramePerBehaviour)->Arg(100)->Arg(1000)->Arg(10000);

// 100 objects: spinning props, moving boxes with triggers among them, and pollers.
void BM_HeadlessSceneOf100(benchmark::State& state) {
    Engine eng(benchOptions());
    for (int i = 0; i < 100; ++i) {
        SceneObject* o = eng.world().createObject("Obj" + std::to_string(i));
        o->transform().setPosition({static_cast<float>(-3 * (i % 25)), 0, static_cast<float>(3 * (i / 25))});
        if (i % 3 == 0) o->addComponent<Spinner>();
        if (i % 3 == 1) o->addComponent<Ticker>();
        auto* box = o->addComponent<BoxCollider>();
        box->isTrigger = i % 2 == 0;
    }
    eng.stepFixed();
    for (auto _ : state) eng.stepFixed();
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessSceneOf100);

}  // namespace
}  // namespace pr
