// The sandbox network's own thread: the main thread hands it a batch of event calls at a frame start and waits
// until it has made them all, so whatever the handlers post reaches the main-thread queue in that same frame.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace pr {

class SandboxCourier {
public:
    SandboxCourier() = default;
    ~SandboxCourier() { stop(); }
    SandboxCourier(const SandboxCourier&) = delete;
    SandboxCourier& operator=(const SandboxCourier&) = delete;

    // Main thread. Makes every call of BATCH on the sandbox thread, in order, and returns once they have all run;
    // the thread starts with the first batch. The batch stays the caller's: it is never touched after this returns.
    void deliver(const std::vector<std::function<void()>>& batch);
    // Main thread. Ends and joins the thread; later batches start a new one.
    void stop();
    bool running() const { return thread_.joinable(); }

private:
    void run();

    std::mutex mutex_;
    std::condition_variable handed_;
    std::condition_variable finished_;
    const std::vector<std::function<void()>>* batch_ = nullptr;
    std::uint64_t batchesHanded_ = 0;
    std::uint64_t batchesDone_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace pr
