// The memory a windowed session holds: from the first scene through the menu into the play scene, the autoplay bot
// playing, in fixed frames each drawn and shown, its sound going to the device. Reports the process's peak resident set
// (getrusage) and the heap's in-use bytes (mallinfo2), at their peak and at the end, and the peak with the blocks
// malloc maps on their own. Peak RSS is the process's, so this benchmark has a program of its own, pr_bench_memory,
// linked as the game is; run it under tests/render/with-display.sh.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/AppIdentity.h"
#include "app/Backends.h"
#include "app/WindowRun.h"
#include "bench/BenchOptions.h"
#include "bench/BenchWindow.h"
#include "engine/Engine.h"
#include "engine/RunHooks.h"
#include "engine/gl/GlApi.h"
#include "engine/window/Window.h"

namespace pr {
namespace {

double heapMb() {
    return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

// As above with the blocks malloc maps on their own (large textures and buffers), which uordblks leaves out.
double heapAllMb() {
    const auto m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

double peakRssMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

// ARG is the session's length in seconds of game time.
void BM_WindowedSessionMemory(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run under tests/render/with-display.sh");
        return;
    }
    const auto factory = RunHooks::findDriver("autoplay");
    if (!factory) {
        state.SkipWithError("this build has no autoplay bot");
        return;
    }
    const int frames = static_cast<int>(state.range(0)) * 60;
    double heapPeak = 0, heapEnd = 0, heapAllPeak = 0;
    std::string scene;
    for (auto _ : state) {
        Engine eng(benchOptions());
        auto window = openBenchWindow(state);
        if (!window) return;
        WindowRun run(eng, *window, Backends::soundDevice());
        // As a player's session, the game's sound goes to the device, so its samples are made and held.
        run.awaitSound();
        if (!run.soundOpen()) {
            state.SkipWithError("the sound device did not open: a silent session holds no sound");
            return;
        }
        if (!eng.loadSceneNow(eng.sceneAt(0))) {
            state.SkipWithError("the first scene does not load");
            return;
        }
        auto bot = factory();
        for (int i = 0; i < frames; ++i) {
            bot(eng);
            eng.stepFixed();
            run.render();
            window->present();
            // Sampled twice a second: mallinfo2 walks the heap's arenas.
            if (i % 30 == 0) {
                heapPeak = std::max(heapPeak, heapMb());
                heapAllPeak = std::max(heapAllPeak, heapAllMb());
            }
        }
        glFinish();
        heapEnd = heapMb();
        scene = eng.sceneName();
    }
    state.counters["max_rss_mb"] = peakRssMb();
    state.counters["heap_peak_mb"] = heapPeak;
    state.counters["heap_end_mb"] = heapEnd;
    state.counters["heap_all_peak_mb"] = heapAllPeak;
    state.SetLabel("ended in " + scene);
}
BENCHMARK(BM_WindowedSessionMemory)->Arg(20)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pr
