// A sandbox ad network over an overlay of its own, stepped by hand in frames of 1/60 s of real time. Handlers made
// by listen() post what they hear to a main-thread queue, drained after each frame start as the engine does.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/MainThreadQueue.h"
#include "engine/adsdk/SandboxAdNetwork.h"
#include "engine/ui/OverlayLayer.h"

namespace pr::test {

class AdSandboxFixture : public ::testing::Test {
protected:
    void SetUp() override { start({}); }
    // A fresh network, its clock at 0.
    void start(SandboxSettings settings) {
        net.reset();
        now = 0.0;
        net = std::make_unique<SandboxAdNetwork>(std::move(settings), overlay);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            now += 1.0 / 60.0;
            net->tick(now);
            queue.drain();
        }
    }
    // The default latency, 0.2 s, is 12 frames.
    void settle() { frames(12); }

    // Handlers that write "NAME EVENT" to `heard` through the queue; one raised on the main thread is counted.
    AdEvents listen(const std::string& name) {
        auto hear = [this, name](const std::string& what) {
            if (std::this_thread::get_id() == mainThread) ++raisedOnMainThread;
            queue.post([this, line = name + " " + what] { heard.push_back(line); });
        };
        AdEvents e;
        e.loaded = [hear] { hear("loaded"); };
        e.failedToLoad = [hear](const AdError& error) { hear("failedToLoad " + error.message); };
        e.opening = [hear] { hear("opening"); };
        e.userEarnedReward = [hear] { hear("reward"); };
        e.closed = [hear] { hear("closed"); };
        return e;
    }
    std::vector<std::string> take() { return std::exchange(heard, {}); }
    bool hasItem(const std::string& id) { return overlay.find(id) != nullptr; }

    const std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<int> raisedOnMainThread{0};
    // Declared before the network, which must not outlive it.
    OverlayLayer overlay;
    MainThreadQueue queue;
    std::unique_ptr<SandboxAdNetwork> net;
    std::vector<std::string> heard;
    double now = 0.0;
};

using Heard = std::vector<std::string>;

}  // namespace pr::test
