// The ads layer's cost: a headless frame of the menu with every ad unit loaded and nothing shown, against the same
// frame with no ads object; and in a window, the play-scene frame with the banner and its backdrop up, against none.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdmobAdListener.h"
#include "ads/AdsManager.h"
#include "app/AppIdentity.h"
#include "app/Backends.h"
#include "app/WindowRun.h"
#include "bench/BenchOptions.h"
#include "bench/BenchWindow.h"
#include "engine/Engine.h"
#include "engine/RunHooks.h"
#include "engine/gl/GlApi.h"
#include "engine/net/ScriptedResponder.h"
#include "engine/net/WebService.h"
#include "engine/window/Window.h"
#include "state/BestScore.h"
#include "state/FailCause.h"
#include "state/RunState.h"

namespace pr {
namespace {

using Clock = std::chrono::steady_clock;

double usSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
}

double median(std::vector<double>& v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The menu opened online, so the check passes, the network starts and every unit loads; ADS false removes the whole
// ads object (and its units) again before measuring.
bool openMenu(Engine& eng, bool ads, benchmark::State& state) {
    eng.web().responder().setOnline(true);
    if (!eng.loadSceneNow("MainMenu")) {
        state.SkipWithError("MainMenu does not load");
        return false;
    }
    for (int i = 0; i < 120; ++i) eng.stepFixed();
    AdmobAdListener* m = AdmobAdListener::current();
    if (!m || !m->IsStaticAdAvailAble() || !m->hasBanner()) {
        state.SkipWithError("the ads did not load");
        return false;
    }
    if (!ads) {
        eng.destroy(&AdsManager::current()->object());
        for (int i = 0; i < 2; ++i) eng.stepFixed();
    }
    return true;
}

void BM_MenuFrameWithAdsIdle(benchmark::State& state) {
    Engine eng(benchOptions());
    if (!openMenu(eng, state.range(0) != 0, state)) return;
    std::vector<double> frames;
    frames.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        auto t0 = Clock::now();
        eng.stepFixed();
        frames.push_back(usSince(t0));
    }
    state.counters["median_us"] = median(frames);
    state.counters["requests"] = static_cast<double>(eng.adSandbox().requests());
}
BENCHMARK(BM_MenuFrameWithAdsIdle)->ArgName("ads")->Arg(0)->Arg(1)->Iterations(20000)->Unit(benchmark::kMicrosecond);

// The play scene in a window after the menu made the ads, the banner up at the top right on its backdrop in every
// other block of ten frames and hidden (with its backdrop) in the rest; the extra cost is the median difference of
// neighbouring blocks, so a busy machine or a scene that grows with time weighs on both alike. The autoplay bot plays
// between frames: left alone the run fails after a few seconds and the frames would be the fail panel and the
// interstitial after it, not play. Any frame measured off play skips the benchmark with an error.
// Skipped without a display; run under tests/render/with-display.sh.
void BM_PlaySceneFrameWithBanner(benchmark::State& state) {
    const auto factory = RunHooks::findDriver("autoplay");
    if (!factory) {
        state.SkipWithError("this build has no autoplay bot");
        return;
    }
    EngineOptions o = benchOptions();
    o.ads.interactive = true;
    Engine eng(o);
    auto window = openBenchWindow(state);
    if (!window) return;
    WindowRun run(eng, *window, Backends::soundDevice());
    if (!openMenu(eng, true, state)) return;
    RunState::of(eng).envnumber = 1;
    // A returning player's run: the first-run help is not up, as in the offline play-scene frame.
    BestScore::raise(eng.store(), 100);
    if (!eng.loadSceneNow("GamePlay")) {
        state.SkipWithError("GamePlay does not load");
        return;
    }
    const RunHooks::Driver bot = factory();
    for (int i = 0; i < 60; ++i) {
        bot(eng);
        eng.stepFixed();
    }
    // Frames measured while the run had failed or a full-screen ad was up.
    auto offPlay = [&eng] {
        return RunState::of(eng).failCause != FailCause::none || eng.adSandbox().fullScreenShown();
    };
    long offPlayFrames = 0;
    AdmobAdListener& ads = *AdmobAdListener::current();
    // Blocks of ten frames, banner up and down in turn; each pair of neighbouring blocks gives one difference.
    constexpr long kBlock = 10;
    std::vector<double> block, with, without, extra;
    long frame = 0;
    for (auto _ : state) {
        const bool up = (frame / kBlock) % 2 == 0;
        if (frame % kBlock == 0 && up != ads.bannerView->visible()) {
            if (up)
                ads.ShowBannerAd();
            else
                ads.HideBannerAd();
        }
        bot(eng);
        auto t0 = Clock::now();
        eng.stepFixed();
        run.render();
        glFinish();
        window->present();
        block.push_back(usSince(t0) / 1000.0);
        if (offPlay()) ++offPlayFrames;
        if (++frame % kBlock == 0) {
            (up ? with : without).push_back(median(block));
            if (!up) extra.push_back(with.back() - without.back());
            block.clear();
        }
    }
    state.counters["off_play_frames"] = static_cast<double>(offPlayFrames);
    if (offPlayFrames > 0) {
        state.SkipWithError("the run failed or a full-screen ad came up: the frames are not all play");
        return;
    }
    state.counters["banner_median_ms"] = median(with);
    state.counters["no_banner_median_ms"] = median(without);
    state.counters["banner_extra_ms"] = median(extra);
}
BENCHMARK(BM_PlaySceneFrameWithBanner)->Iterations(1200)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pr
