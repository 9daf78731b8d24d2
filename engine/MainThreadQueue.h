// Hands work from any thread to the main thread, where it runs at the start of the next frame.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace pr {

class MainThreadQueue {
public:
    // Safe from any thread.
    void post(std::function<void()> action);
    // Main thread only: runs everything posted before this call, in order; work posted meanwhile waits.
    void drain();
    std::size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> actions_;
};

}  // namespace pr
