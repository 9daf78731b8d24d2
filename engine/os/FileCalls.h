// The system calls that reading and saving the game's small data files go through, so a test can make any one fail.
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace pr {

struct FileCalls {
    int (*open)(const char* path, int flags, mode_t mode);
    ssize_t (*read)(int fd, void* buf, std::size_t n);
    ssize_t (*write)(int fd, const void* buf, std::size_t n);
    int (*fsync)(int fd);
    int (*close)(int fd);
    int (*rename)(const char* from, const char* to);
    // The fsync of a folder after a rename, apart from fsync so a test can fail it alone.
    int (*syncFolder)(int fd);

    static const FileCalls& system();
    // The calls in use: the system's unless a test put its own in.
    static const FileCalls& current();
    // CALLS is used from now on (nullptr: the system's again); for tests, while no file work is under way.
    static void use(const FileCalls* calls);
};

}  // namespace pr
