// The system's file calls, and the switch a test turns to put its own in.
#include "engine/os/FileCalls.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>

namespace pr {

namespace {
const FileCalls kSystem{
    [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); },
    [](int fd, void* buf, std::size_t n) { return ::read(fd, buf, n); },
    [](int fd, const void* buf, std::size_t n) { return ::write(fd, buf, n); },
    [](int fd) { return ::fsync(fd); },
    [](int fd) { return ::close(fd); },
    [](const char* from, const char* to) { return std::rename(from, to); },
    [](int fd) { return ::fsync(fd); },
};

// Atomic so a save on another thread sees either table whole.
std::atomic<const FileCalls*> gCurrent{&kSystem};
}  // namespace

const FileCalls& FileCalls::system() {
    return kSystem;
}

const FileCalls& FileCalls::current() {
    return *gCurrent.load(std::memory_order_acquire);
}

void FileCalls::use(const FileCalls* calls) {
    gCurrent.store(calls ? calls : &kSystem, std::memory_order_release);
}

}  // namespace pr
