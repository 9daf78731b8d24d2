// A handler that throws is logged and the batch goes on: one bad handler must not stop every later event.
#include "engine/adsdk/SandboxCourier.h"

#include <exception>
#include <string>

#include "engine/Log.h"
#include "engine/ThreadStarter.h"

namespace pr {

namespace {
void call(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        Log::line(std::string("An ad event handler threw: ") + e.what());
    } catch (...) {
        Log::line("An ad event handler threw");
    }
}
}  // namespace

void SandboxCourier::deliver(const std::vector<std::function<void()>>& batch) {
    if (batch.empty()) return;
    if (!thread_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            stopping_ = false;
        }
        thread_ = ThreadStarter::tryStart("ad events are delivered on the main thread", [this] { run(); });
    }
    if (!thread_.joinable()) {
        // Still in order and before the frame goes on, which is all the handlers count on.
        for (const auto& handler : batch) call(handler);
        return;
    }
    std::unique_lock lock(mutex_);
    batch_ = &batch;
    const std::uint64_t ticket = ++batchesHanded_;
    handed_.notify_one();
    finished_.wait(lock, [&] { return batchesDone_ >= ticket; });
    batch_ = nullptr;
}

void SandboxCourier::stop() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    handed_.notify_one();
    thread_.join();
}

void SandboxCourier::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        handed_.wait(lock, [&] { return stopping_ || batchesDone_ < batchesHanded_; });
        if (batchesDone_ == batchesHanded_) return;
        const std::uint64_t ticket = batchesHanded_;
        const std::vector<std::function<void()>>& batch = *batch_;
        // The main thread waits meanwhile, so the batch stays put without the lock.
        lock.unlock();
        for (const auto& handler : batch) call(handler);
        lock.lock();
        batchesDone_ = ticket;
        finished_.notify_one();
    }
}

}  // namespace pr
