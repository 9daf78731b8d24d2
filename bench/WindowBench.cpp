// The window front end on this machine's OpenGL (Mesa's software renderer on a server): the frame time of the play
// scene at 1280x720 (median and 90th percentile of single frames, each drawn, shown and finished), and the cold start
// from nothing to the first frame shown. Skipped when there is no display; run under tests/render/with-display.sh,
// pinned with taskset to the cores to measure on (the "cores" counter says how many it had).
#include <benchmark/benchmark.h>

#include <sched.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/AppIdentity.h"
#include "app/Backends.h"
#include "app/WindowRun.h"
#include "bench/BenchOptions.h"
#include "bench/BenchWindow.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/gl/GlApi.h"
#include "engine/window/Window.h"
#include "flow/MainMenuUI.h"
#include "state/BestScore.h"
#include "state/RunState.h"

namespace pr {
namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// The CPUs this process may run on (the 2- and 4-core rows come from taskset -c 4,5 and taskset -c 4-7).
int coresAllowed() {
    cpu_set_t set;
    CPU_ZERO(&set);
    return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 0;
}

// Frames of the play scene in environment ENV, bot-free, after a second of play to fill the road. DYNAMIC: the 3D
// view's scale follows the frame budget as in the game (settled on the first frames before timing); otherwise full.
void playSceneFrames(benchmark::State& state, bool dynamic) {
    Engine eng(benchOptions());
    auto window = openBenchWindow(state);
    if (!window) return;
    WindowRun run(eng, *window, Backends::soundDevice());
    RunState::of(eng).envnumber = static_cast<int>(state.range(0));
    // A returning player's run: the first-run help is not up.
    BestScore::raise(eng.store(), 100);
    if (!eng.loadSceneNow("GamePlay")) {
        state.SkipWithError("GamePlay does not load");
        return;
    }
    for (int i = 0; i < 60; ++i) eng.stepFixed();
    auto frame = [&](bool step) {
        auto t0 = Clock::now();
        if (step) eng.stepFixed();
        run.render();
        glFinish();
        double draw = msSince(t0);
        window->present();
        double all = msSince(t0);
        run.noteFrameTime(all);
        return std::pair{draw, all};
    };
    if (dynamic) {
        run.useDynamicSceneScale();
        for (int i = 0; i < 150; ++i) frame(false);
    }
    std::vector<double> frames, draws, scales;
    for (auto _ : state) {
        auto [draw, all] = frame(true);
        draws.push_back(draw);
        frames.push_back(all);
        scales.push_back(run.sceneScale());
    }
    auto median = [](std::vector<double>& v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    state.counters["draw_median_ms"] = median(draws);
    state.counters["median_ms"] = median(frames);
    state.counters["p90_ms"] = frames[frames.size() * 9 / 10];
    state.counters["scale"] = median(scales);
    state.counters["cores"] = coresAllowed();
    state.counters["instances"] = static_cast<double>(run.lastScene().instanceCount());
    state.counters["culled"] = static_cast<double>(run.lastScene().culledCount());
    state.counters["triangles"] = static_cast<double>(run.lastScene().triangleCount());
}

// As the game plays: the scale held to the budget.
void BM_PlaySceneFrame(benchmark::State& state) {
    playSceneFrames(state, true);
}
BENCHMARK(BM_PlaySceneFrame)->Arg(1)->Arg(2)->Arg(3)->Iterations(300)->Unit(benchmark::kMillisecond);

// The full-size picture, as screenshots draw it.
void BM_PlaySceneFrameFullSize(benchmark::State& state) {
    playSceneFrames(state, false);
}
BENCHMARK(BM_PlaySceneFrameFullSize)->Arg(1)->Arg(2)->Arg(3)->Iterations(300)->Unit(benchmark::kMillisecond);

// From an empty process state to the first frame of the first scene on screen: engine, window, font, the scene load
// and one frame. The sound device opens beside them: sound_ms is when, waited for after the first frame and one more
// render, it had opened (or failed), from the front end's start. font_sound_ms keeps its old name: font and shaders.
void BM_ColdStartToFirstFrame(benchmark::State& state) {
    double engineMs = 0, windowMs = 0, frontEndMs = 0, loadMs = 0, frameMs = 0, soundMs = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        Engine eng(benchOptions());
        auto t1 = Clock::now();
        auto window = openBenchWindow(state);
        if (!window) return;
        auto t2 = Clock::now();
        WindowRun run(eng, *window, Backends::soundDevice());
        auto t3 = Clock::now();
        if (!eng.loadSceneNow(eng.sceneAt(0))) {
            state.SkipWithError("the first scene does not load");
            return;
        }
        auto t4 = Clock::now();
        eng.stepFixed();
        auto t5 = Clock::now();
        run.render();
        glFinish();
        auto t6 = Clock::now();
        window->present();
        state.SetIterationTime(msSince(t0) / 1000.0);
        auto t7 = Clock::now();
        run.render();
        glFinish();
        state.counters["next_render_ms"] = msSince(t7);
        run.awaitSound();
        soundMs += msSince(t2);
        state.counters["step_ms"] = std::chrono::duration<double, std::milli>(t5 - t4).count();
        state.counters["render_ms"] = std::chrono::duration<double, std::milli>(t6 - t5).count();
        auto ms = [](Clock::time_point a, Clock::time_point b) {
            return std::chrono::duration<double, std::milli>(b - a).count();
        };
        engineMs += ms(t0, t1), windowMs += ms(t1, t2), frontEndMs += ms(t2, t3), loadMs += ms(t3, t4);
        frameMs += msSince(t4);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["engine_ms"] = engineMs / n;
    state.counters["window_ms"] = windowMs / n;
    state.counters["font_sound_ms"] = frontEndMs / n;
    state.counters["scene_ms"] = loadMs / n;
    state.counters["first_frame_ms"] = frameMs / n;
    state.counters["sound_ms"] = soundMs / n;
}
BENCHMARK(BM_ColdStartToFirstFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pr
