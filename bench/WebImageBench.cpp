// The main thread's cost of a picture arriving from the real network: the frame that hands over a decoded 1 MB PNG
// from a loopback server, against an ordinary frame of the same engine. The decode itself is on the network thread.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <thread>

#include "bench/BenchOptions.h"
#include "engine/Engine.h"
#include "engine/net/WebRequest.h"
#include "engine/net/curl/CurlTransport.h"
#include "tests/engine/LoopbackServer.h"
#include "tests/engine/TestImages.h"

namespace pr {
namespace {

using Clock = std::chrono::steady_clock;

// 512 x 512 pixels of noise: a PNG of a little over 1 MB, 1 MB of pixels.
std::string noisePng() {
    std::mt19937 gen(11);
    test::TestImages::Pixels px(512 * 512 * 4);
    for (auto& b : px) b = static_cast<std::uint8_t>(gen() & 0xff);
    return test::TestImages::png(512, 512, 4, px);
}

// An online engine and a loopback server with the picture.
struct Rig {
    const std::string png = noisePng();
    Engine engine{[] {
        EngineOptions o = benchOptions();
        o.netOnline = true;
        o.network = CurlTransport::factory();
        return o;
    }()};
    test::LoopbackServer server;

    bool start() {
        server.http().Get("/thumb.png", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(png, "image/png");
        });
        return server.start();
    }
    // Sends the request and waits, untimed, until its completion is queued for the next frame.
    std::shared_ptr<WebRequest> requestAndWait() {
        auto r = engine.web().getImage(server.url("/thumb.png"), 10);
        const auto end = Clock::now() + std::chrono::seconds(10);
        while (engine.mainThread().pending() == 0 && Clock::now() < end)
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        return r;
    }
};

double secondsOfOneFrame(Engine& engine) {
    const auto start = Clock::now();
    engine.stepFixed();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_FrameHandingOverADecodedPng(benchmark::State& state) {
    Rig rig;
    if (!rig.start()) return state.SkipWithError("no loopback port");
    rig.engine.stepFixed();
    for (auto _ : state) {
        auto r = rig.requestAndWait();
        state.SetIterationTime(secondsOfOneFrame(rig.engine));
        if (!r->isDone() || !r->image()) return state.SkipWithError(("no picture: " + r->error()).c_str());
        // Untimed: the service lets go of a finished request at the next frame start, and the picture is freed with
        // the last hold on it, which is the game's business.
        rig.engine.stepFixed();
        r.reset();
    }
    state.counters["png_bytes"] = static_cast<double>(rig.png.size());
}
// Each frame waits, untimed, for a whole transfer and decode: a fixed count keeps the run short.
BENCHMARK(BM_FrameHandingOverADecodedPng)->UseManualTime()->Iterations(400)->Unit(benchmark::kMicrosecond);

// The same engine with the network started and nothing arriving, each frame after a pause about as long as the
// arrival benchmark's wait for its transfer, so that both start equally cold.
void BM_FrameOnlineWithNothingArriving(benchmark::State& state) {
    Rig rig;
    if (!rig.start()) return state.SkipWithError("no loopback port");
    auto warm = rig.requestAndWait();
    rig.engine.stepFixed();
    rig.engine.stepFixed();
    for (auto _ : state) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        state.SetIterationTime(secondsOfOneFrame(rig.engine));
    }
}
BENCHMARK(BM_FrameOnlineWithNothingArriving)->UseManualTime()->Iterations(400)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pr
