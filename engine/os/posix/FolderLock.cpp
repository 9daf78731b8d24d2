// flock belongs to the open file, so even a second lock taken in this process is refused.
#include "engine/os/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace pr {

FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

FolderLock::~FolderLock() {
    release();
}

void FolderLock::release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool FolderLock::take(const std::filesystem::path& dir, std::string& why) {
    release();
    const std::filesystem::path file = dir / kFile;
    // A planted link in place of the lock file is not followed.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        why = "cannot open its lock file: " + std::string(std::strerror(errno));
        return false;
    }
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int err = errno;
        ::close(fd);
        why = err == EWOULDBLOCK ? "is in use by another running copy"
                                 : "cannot be locked: " + std::string(std::strerror(err));
        return false;
    }
    fd_ = fd;
    return true;
}

}  // namespace pr
