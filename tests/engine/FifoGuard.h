// Runs a read or write that a FIFO could block on a thread of its own, so a regression fails its test instead of
// hanging it.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <optional>

namespace pr::test {

// Far more than a refused open takes even under sanitizers on a loaded machine; an open blocked on a FIFO never ends.
inline constexpr std::chrono::seconds kFifoPatience{10};

// What WORK returned, or nothing when it was still blocked after kFifoPatience. A blocked open is then let go by
// opening both ends of FIFO (the read end stays open until WORK is over, so a released writer gets no SIGPIPE).
template <class Work>
auto promptly(const std::filesystem::path& fifo, Work work) -> std::optional<decltype(work())> {
    auto done = std::async(std::launch::async, work);
    if (done.wait_for(kFifoPatience) == std::future_status::ready) return done.get();
    const int readEnd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    while (done.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
        const int writeEnd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writeEnd >= 0) ::close(writeEnd);
    }
    done.get();
    if (readEnd >= 0) ::close(readEnd);
    return std::nullopt;
}

}  // namespace pr::test
