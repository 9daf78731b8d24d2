// An advisory lock on a folder (flock on its "lock" file on a desktop, engine/os/posix/), held until the lock object
// goes: a second holder, in this process or another, is refused instead of waiting.
#pragma once

#include <filesystem>
#include <string>

namespace pr {

class FolderLock {
public:
    static constexpr const char* kFile = "lock";

    FolderLock() = default;
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    // Locks DIR's lock file, made 0600 when missing; false with WHY when another holder has it or it cannot be
    // opened. The descriptor is closed on exec, so programs started meanwhile do not keep the lock.
    bool take(const std::filesystem::path& dir, std::string& why);
    bool held() const { return fd_ >= 0; }

private:
    void release();

    // The lock file's descriptor; 0 or more while held.
    int fd_ = -1;
};

}  // namespace pr
