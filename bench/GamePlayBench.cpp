// Frame cost of the play scene: the standard content with the autoplay bot, and with extra lane cars cloned in.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchOptions.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/ui/Button.h"
#include "flow/MainMenuUI.h"
#include "gameplay/Autoplay.h"
#include "gameplay/chngettag.h"
#include "gameplay/gamecontrol.h"
#include "gameplay/llanemove.h"

namespace pr {
namespace {

// Extra lanes lie beside the road, one car width and a gap apart, each as full as a real lane.
constexpr int kCarsPerLane = 40;
constexpr float kFirstLaneZ = 12.0f;
constexpr float kLaneGap = 3.0f;
constexpr float kCarGap = 3.75f;

// A new run of the play scene with the first pendulum; false (and the benchmark skipped) if it cannot load.
bool startRun(Engine& eng, benchmark::State& state) {
    std::string error;
    if (!eng.loadSceneNow("GamePlay", &error)) {
        state.SkipWithError(("GamePlay does not load: " + error).c_str());
        return false;
    }
    return true;
}

SceneObject* point(Engine& eng, const std::string& name, const Vec3& at, SceneObject* parent) {
    SceneObject* o = eng.world().createObject(name, parent);
    o->transform().setPosition(at);
    return o;
}

// N more lane cars in lanes of their own, each lane with its restart points and its lane end.
bool addLaneCars(Engine& eng, int n, benchmark::State& state) {
    auto tpl = eng.assets().loadTemplate("templates/LaneCar");
    SceneObject* holder = eng.world().findByPath("Director");
    const auto* director = holder ? holder->getComponent<gamecontrol>() : nullptr;
    if (!director || director->coins.size() < 6) {
        state.SkipWithError("GamePlay has no director with six coin markers");
        return false;
    }
    const Quat facing = Quat::euler(0, -90, 0);
    for (int lane = 0; lane * kCarsPerLane < n; ++lane) {
        const float z = kFirstLaneZ + kLaneGap * static_cast<float>(lane);
        SceneObject* root = point(eng, "ExtraLane" + std::to_string(lane), {0, 0, z}, nullptr);
        SceneObject* restart = point(eng, "Restart", {110, 0.75f, z}, root);
        SceneObject* reentry = point(eng, "Reentry", {100, 0.75f, z}, root);
        SceneObject* end = point(eng, "LaneEnd", {-60, 1, z}, root);
        end->tag = "fpoint";
        end->setLayer(11);
        auto* box = end->addComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = {30, 3, 2.4f};
        for (int i = 0; i < kCarsPerLane && lane * kCarsPerLane + i < n; ++i) {
            SceneObject* car = eng.instantiate(*tpl, {5 + kCarGap * static_cast<float>(i), 0.75f, z}, facing);
            auto* mover = car->getComponent<llanemove>();
            auto* tags = car->getComponent<chngettag>();
            if (!mover || !tags) {
                state.SkipWithError("templates/LaneCar has no llanemove and chngettag");
                return false;
            }
            mover->newpos = restart;
            mover->newpos1 = reentry;
            mover->sped = 8.0f + static_cast<float>(lane % 3);
            tags->coin = director->coins[static_cast<std::size_t>(i % 6)];
        }
    }
    return true;
}

// The pendulum held at the end of its swing and the exit trigger out of play: nothing ends the run.
bool holdStill(Engine& eng, benchmark::State& state) {
    SceneObject* hold = eng.world().findByPath("HUD/Controls/HoldBall");
    SceneObject* exit = eng.world().findByPath("ExitGate");
    Button* button = hold ? hold->getComponent<Button>() : nullptr;
    if (!button || !exit) {
        state.SkipWithError("GamePlay has no hold button or no exit trigger");
        return false;
    }
    button->press();
    exit->transform().setPosition({-6, -50, 0});
    return true;
}

// The real game: the standard scene and the bot playing it, run after run.
void BM_GamePlayWithBot(benchmark::State& state) {
    Engine eng(benchOptions());
    if (!startRun(eng, state)) return;
    Autoplay bot;
    for (auto _ : state) {
        bot.step(eng);
        eng.stepFixed();
    }
    state.counters["game_s"] = eng.time().time();
    state.counters["runs"] = bot.restarts() + 1;
    state.counters["ns_per_frame"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GamePlayWithBot)->Iterations(36000)->Unit(benchmark::kMicrosecond);

// The standard scene plus N lane cars, driving, speeding up, switching tags and restarting at their lane ends.
void BM_GamePlayLaneCars(benchmark::State& state) {
    Engine eng(benchOptions());
    if (!startRun(eng, state)) return;
    const int extra = static_cast<int>(state.range(0));
    if (!addLaneCars(eng, extra, state) || !holdStill(eng, state)) return;
    eng.stepFixed();
    for (auto _ : state) eng.stepFixed();
    state.counters["extra_cars"] = extra;
    state.counters["ns_per_frame"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["ns_per_car_frame"] = benchmark::Counter(static_cast<double>(state.iterations()) * (extra + 12),
                                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GamePlayLaneCars)->Arg(0)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pr
