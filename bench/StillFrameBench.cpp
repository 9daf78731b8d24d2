// A still screen should cost next to nothing: frames actually drawn and the process's CPU time as a share of one core
// over 3 s of a paused play scene just after Escape and of the idle main menu, paced at 60 frames a second, with the
// sound device open. The online rows answer from the in-process scripted responder (a banner ad and the promotion
// tiles are up); the bot row lets the autoplay bot play until Escape. Skipped without a display: run under
// tests/render/with-display.sh.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "app/Backends.h"
#include "app/WindowRun.h"
#include "bench/BenchOptions.h"
#include "bench/BenchWindow.h"
#include "engine/Engine.h"
#include "engine/RunHooks.h"
#include "engine/input/Input.h"
#include "engine/net/ScriptedResponder.h"
#include "engine/net/WebService.h"
#include "state/BestScore.h"

namespace pr {
namespace {

constexpr int kFps = 60;
constexpr long kSettleFrames = 60;
constexpr long kMeasuredFrames = 180;
// A coin drifts up from a struck car at about this point of the bot's run.
constexpr long kBotPlayFrames = 200;
constexpr long kLongestWayIn = 60 * kFps;
constexpr const char* kPromoHost = "https://promo.pendulumrush.example/";

double cpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The internet check passes and the promotion feed and its pictures answer, all from the scripted responder.
void goOnline(Engine& eng) {
    ScriptedResponder& net = eng.web().responder();
    net.setOnline(true);
    const std::filesystem::path promo = std::filesystem::path(PR_TESTS_DIR) / "render/promo";
    const std::string feed = fileBytes(promo / "feed.xml");
    net.serve(std::string(kPromoHost) + "Int_Zant_Google.xml", feed);
    net.serve(std::string(kPromoHost) + "Int_Zant_Apple.xml", feed);
    for (const char* png : {"game1.png", "game2.png", "game3.png"})
        net.serve(std::string(kPromoHost) + png, fileBytes(promo / png));
}

EngineOptions stillOptions() {
    EngineOptions o = benchOptions();
    // As in a window: the player closes the test ads.
    o.ads.interactive = true;
    return o;
}

// FRAMES frames through the window run, paced as its own loop paces them.
void pacedFrames(WindowRun& run, long frames, const RunHooks::Driver* bot, Engine& eng) {
    using clock = std::chrono::steady_clock;
    const auto period = std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / kFps));
    auto next = clock::now();
    for (long i = 0; i < frames; ++i) {
        if (bot && *bot) (*bot)(eng);
        run.frame();
        next += period;
        const auto now = clock::now();
        if (next < now) next = now;
        std::this_thread::sleep_until(next);
    }
}

// Runs the measured frames and reports what they drew and cost.
void measure(benchmark::State& state, WindowRun& run, Engine& eng, const RunHooks::Driver* bot = nullptr) {
    const long drawn0 = run.framesDrawn();
    const double cpu0 = cpuSeconds();
    const auto wall0 = std::chrono::steady_clock::now();
    pacedFrames(run, kMeasuredFrames, bot, eng);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    state.counters["redraws"] = static_cast<double>(run.framesDrawn() - drawn0);
    state.counters["cpu_pct_of_core"] = 100.0 * (cpuSeconds() - cpu0) / wall;
}

// Escape in the play scene; false (and the benchmark skipped) when it did not pause.
bool pause(benchmark::State& state, WindowRun& run, Engine& eng, const RunHooks::Driver* bot) {
    eng.input().queueKeyDown(Key::Escape);
    eng.input().queueKeyUp(Key::Escape);
    // Online, play goes on under the ad notice for a moment before the game freezes.
    for (long i = 0; i < kFps && eng.time().timeScale() != 0.0; ++i) pacedFrames(run, 1, bot, eng);
    pacedFrames(run, 2, bot, eng);
    if (eng.time().timeScale() == 0.0) return true;
    state.SkipWithError("Escape did not pause the game");
    return false;
}

// The play scene a second into a run, then Escape: the pause panel is up and time stands still.
void BM_PausedPlayScene(benchmark::State& state) {
    for (auto _ : state) {
        Engine eng(stillOptions());
        auto window = openBenchWindow(state);
        if (!window) return;
        WindowRun run(eng, *window, Backends::soundDevice());
        BestScore::raise(eng.store(), 100);
        if (!eng.loadSceneNow("GamePlay")) {
            state.SkipWithError("GamePlay does not load");
            return;
        }
        pacedFrames(run, kSettleFrames, nullptr, eng);
        if (!pause(state, run, eng, nullptr)) return;
        measure(state, run, eng);
    }
}
BENCHMARK(BM_PausedPlayScene)->Iterations(1)->Unit(benchmark::kMillisecond);

// As above, online with the banner up, the autoplay bot playing from the first scene into a run until Escape and on
// after it (it closes the pause interstitial).
void BM_PausedPlaySceneOnlineBot(benchmark::State& state) {
    const auto factory = RunHooks::findDriver("autoplay");
    if (!factory) {
        state.SkipWithError("this build has no autoplay bot");
        return;
    }
    for (auto _ : state) {
        Engine eng(stillOptions());
        auto window = openBenchWindow(state);
        if (!window) return;
        WindowRun run(eng, *window, Backends::soundDevice());
        goOnline(eng);
        if (!eng.loadSceneNow(eng.sceneAt(0))) {
            state.SkipWithError("the first scene does not load");
            return;
        }
        const RunHooks::Driver bot = factory();
        // The bot goes through the consent, the splash and the menu into a run.
        long frames = 0;
        for (; eng.sceneName() != "GamePlay" && frames < kLongestWayIn; ++frames) pacedFrames(run, 1, &bot, eng);
        if (eng.sceneName() != "GamePlay") {
            state.SkipWithError("the bot did not reach GamePlay");
            return;
        }
        pacedFrames(run, kBotPlayFrames, &bot, eng);
        if (!pause(state, run, eng, &bot)) return;
        measure(state, run, eng, &bot);
    }
}
BENCHMARK(BM_PausedPlaySceneOnlineBot)->Iterations(1)->Unit(benchmark::kMillisecond);

// The main menu after a second, with nothing touched; ARG 1 online (the banner and the promotion tiles up).
void BM_IdleMainMenu(benchmark::State& state) {
    for (auto _ : state) {
        Engine eng(stillOptions());
        auto window = openBenchWindow(state);
        if (!window) return;
        WindowRun run(eng, *window, Backends::soundDevice());
        if (state.range(0)) goOnline(eng);
        if (!eng.loadSceneNow("MainMenu")) {
            state.SkipWithError("MainMenu does not load");
            return;
        }
        pacedFrames(run, kSettleFrames, nullptr, eng);
        measure(state, run, eng);
    }
}
BENCHMARK(BM_IdleMainMenu)->ArgName("online")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pr
