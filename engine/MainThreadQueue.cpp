// Hands work from any thread to the main thread, where it runs at the start of the next frame.
#include "engine/MainThreadQueue.h"

#include <utility>

namespace pr {

void MainThreadQueue::post(std::function<void()> action) {
    std::lock_guard lock(mutex_);
    actions_.push_back(std::move(action));
}

void MainThreadQueue::drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(actions_);
    }
    // Outside the lock, so an action may post again; that work waits for the next drain.
    for (auto& action : batch) {
        if (action) action();
    }
}

std::size_t MainThreadQueue::pending() const {
    std::lock_guard lock(mutex_);
    return actions_.size();
}

}  // namespace pr
