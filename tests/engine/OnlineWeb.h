// A web service on the real network, stepped by hand as the engine steps it, for the loopback network tests.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "engine/MainThreadQueue.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebService.h"
#include "engine/net/curl/CurlTransport.h"

namespace pr::test {

class OnlineWeb {
public:
    OnlineWeb() {
        web.emplace(queue);
        web->setNetwork(CurlTransport::factory());
        web->goOnline();
    }

    // One frame start as the engine runs it: the service's tick, then the main-thread queue.
    void frame() {
        now += 1.0 / 60.0;
        web->tick(now);
        queue.drain();
    }
    // Frames with a little real time between them until DONE holds or LIMIT passes; false when it never held.
    template <class Done>
    bool frameUntil(Done done, std::chrono::milliseconds limit = std::chrono::seconds(30)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    static bool allDone(const std::vector<std::shared_ptr<WebRequest>>& rs) {
        for (const auto& r : rs)
            if (!r->isDone()) return false;
        return true;
    }
    // Seconds of wall time that F takes.
    template <class F>
    static double secondsOf(F f) {
        const auto start = std::chrono::steady_clock::now();
        f();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    MainThreadQueue queue;
    std::optional<WebService> web;
    double now = 0.0;
};

}  // namespace pr::test
