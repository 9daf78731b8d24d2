// The sandbox ad network at the frame start: the idle cost with ads loaded and nothing due, a frame that raises
// one event on the sandbox thread, and how many frames pass between an event's due time and its handler's
// main-thread work (none: the same frame).
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/BenchOptions.h"
#include "engine/Engine.h"
#include "engine/MainThreadQueue.h"
#include "engine/adsdk/SandboxAdNetwork.h"
#include "engine/ui/OverlayLayer.h"

namespace pr {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// A shown banner, two loaded interstitials and a loaded rewarded ad; then frame starts with nothing due.
void BM_AdSandboxIdleFrameStart(benchmark::State& state) {
    OverlayLayer overlay;
    SandboxAdNetwork net({}, overlay);
    auto banner = net.createBanner("banner", AdSize::banner(), 1);
    auto still = net.createInterstitial("static");
    auto video = net.createInterstitial("video");
    auto rewarded = net.createRewarded("rewarded");
    for (AdUnit* u : {static_cast<AdUnit*>(banner.get()), still.get(), video.get(), rewarded.get()})
        u->load(AdRequest{});
    double now = 0.0;
    for (int i = 0; i < 30; ++i) net.tick(now += kFrame);
    if (!banner->visible() || !still->isLoaded() || !rewarded->isLoaded()) state.SkipWithError("the ads did not load");
    for (auto _ : state) {
        now += kFrame;
        net.setScreen(1280.0f, 720.0f, 160.0f);
        net.tick(now);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_AdSandboxIdleFrameStart);

// Each frame a load answered at the next frame start: the hand-over to the sandbox thread and back.
void BM_AdSandboxFrameRaisingOneEvent(benchmark::State& state) {
    OverlayLayer overlay;
    SandboxSettings s;
    s.latency = 0.0;
    SandboxAdNetwork net(s, overlay);
    MainThreadQueue queue;
    long heard = 0;
    auto unit = net.createInterstitial("static");
    AdEvents e;
    e.loaded = [&] { queue.post([&] { ++heard; }); };
    unit->setEvents(e);
    double now = 0.0;
    for (auto _ : state) {
        unit->load(AdRequest{});
        net.tick(now += kFrame);
        queue.drain();
    }
    if (heard != static_cast<long>(state.iterations())) state.SkipWithError("an event went missing");
}
BENCHMARK(BM_AdSandboxFrameRaisingOneEvent);

// A whole headless engine: frames from the one whose start reaches the due time to the one whose main-thread
// queue runs the handler's work.
void BM_AdSandboxFramesFromDueToWork(benchmark::State& state) {
    EngineOptions o = benchOptions();
    o.ads.latency = 0.1;
    Engine eng(o);
    auto unit = eng.ads().createInterstitial("static");
    std::uint64_t workFrame = 0;
    AdEvents e;
    e.loaded = [&] { eng.mainThread().post([&] { workFrame = eng.time().frameCount(); }); };
    unit->setEvents(e);
    double late = 0.0, worst = 0.0;
    for (auto _ : state) {
        workFrame = 0;
        const double due = eng.time().realTime() + o.ads.latency;
        unit->load(AdRequest{});
        std::uint64_t dueFrame = 0;
        while (workFrame == 0) {
            eng.stepFixed();
            if (dueFrame == 0 && eng.time().realTime() + 1e-9 >= due) dueFrame = eng.time().frameCount();
        }
        const double frames = static_cast<double>(workFrame) - static_cast<double>(dueFrame);
        late += frames;
        if (frames > worst) worst = frames;
    }
    state.counters["frames_late"] = late / static_cast<double>(state.iterations());
    state.counters["worst_frames_late"] = worst;
}
BENCHMARK(BM_AdSandboxFramesFromDueToWork);

}  // namespace
}  // namespace pr
