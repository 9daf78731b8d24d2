// In the browser the lock is the page's Web Lock "pendulum-rush-data": web/pre.js asks for it before the program
// starts and the first tab holds it for as long as it is open. There is no lock file, and so no descriptor: fd_ only
// tells whether this tab has the lock.
#include "engine/os/FolderLock.h"

#include <emscripten/emscripten.h>

#include <utility>

// 0 when another tab holds the lock; 1 when this tab does, or the browser has no Web Locks to ask.
// clang-format off
EM_JS(int, prDataLockHeld, (), { return Module.prDataLock === 'refused' ? 0 : 1; });
// clang-format on

namespace pr {

namespace {
constexpr int kHeld = 1;
}  // namespace

FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) fd_ = std::exchange(other.fd_, -1);
    return *this;
}

FolderLock::~FolderLock() {
    release();
}

void FolderLock::release() {
    // The page's Web Lock goes with the tab.
    fd_ = -1;
}

bool FolderLock::take(const std::filesystem::path&, std::string& why) {
    release();
    if (prDataLockHeld() == 0) {
        why = "is in use: another tab of the game has the saved progress open";
        return false;
    }
    fd_ = kHeld;
    return true;
}

}  // namespace pr
