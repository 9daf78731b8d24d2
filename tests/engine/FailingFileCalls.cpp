// Each call goes to the system's unless it is the failing kind; ShortWrite takes half the bytes, then the disk is full.
#include "tests/engine/FailingFileCalls.h"

#include <fcntl.h>

#include <cstring>

#include "engine/os/FileCalls.h"

namespace pr::test {

namespace {
using Call = FailingFileCalls::Call;

// Wraps the system's file calls in a table whose entries first ask whether their kind is the one
// set to fail. The lambdas capture nothing, so the choice, the errno and the notes on temp files
// live in the variables here, shared by all instances. The constructor sets that state before
// installing the table, and the destructor uninstalls it, so one object should live at a time.
Call gFailing = Call::None;
int gErr = EIO;
int gTempFlags = -1;
int gTempMode = -1;
// Set after the first half of a short write went through.
bool gDiskFull = false;

bool failing(Call c) {
    return gFailing == c;
}

int refuse() {
    errno = gErr;
    return -1;
}

const FileCalls kFailing{
    [](const char* path, int flags, mode_t mode) {
        // Folder opens are told apart by O_DIRECTORY, so failing Open leaves them working, and
        // OpenFolder leaves file opens working.
        const bool folder = (flags & O_DIRECTORY) != 0;
        // Noted before the refusal below, so an open that is made to fail still leaves its flags
        // and mode.
        if (std::strstr(path, ".tmp-")) {
            gTempFlags = flags;
            gTempMode = static_cast<int>(mode);
        }
        if (failing(folder ? Call::OpenFolder : Call::Open)) return refuse();
        return FileCalls::system().open(path, flags, mode);
    },
    [](int fd, void* buf, std::size_t n) -> ssize_t {
        if (failing(Call::Read)) return refuse();
        return FileCalls::system().read(fd, buf, n);
    },
    [](int fd, const void* buf, std::size_t n) -> ssize_t {
        if (failing(Call::Write)) return refuse();
        if (failing(Call::ShortWrite)) {
            // Writing 100 bytes puts down 50 and reports 50; the caller's next write gets ENOSPC,
            // whatever errno was chosen. A single byte has no half, so it fails at once instead of
            // reporting 0 written.
            if (gDiskFull || n < 2) {
                errno = ENOSPC;
                return -1;
            }
            gDiskFull = true;
            return FileCalls::system().write(fd, buf, n / 2);
        }
        return FileCalls::system().write(fd, buf, n);
    },
    [](int fd) {
        if (failing(Call::Fsync)) return refuse();
        return FileCalls::system().fsync(fd);
    },
    [](int fd) {
        // The descriptor is closed all the same, as close(2) does on Linux.
        const int r = FileCalls::system().close(fd);
        return failing(Call::Close) ? refuse() : r;
    },
    [](const char* from, const char* to) {
        if (failing(Call::Rename)) return refuse();
        return FileCalls::system().rename(from, to);
    },
    [](int fd) {
        if (failing(Call::SyncFolder)) return refuse();
        return FileCalls::system().syncFolder(fd);
    },
};
}  // namespace

FailingFileCalls::FailingFileCalls(Call failing, int err) {
    gTempFlags = -1;
    gTempMode = -1;
    fail(failing, err);
    FileCalls::use(&kFailing);
}

FailingFileCalls::~FailingFileCalls() {
    FileCalls::use(nullptr);
    gFailing = Call::None;
}

void FailingFileCalls::fail(Call failing, int err) {
    gFailing = failing;
    gErr = err;
    // Lets a ShortWrite chosen again start with a half write once more.
    gDiskFull = false;
}

int FailingFileCalls::tempFlags() {
    return gTempFlags;
}

int FailingFileCalls::tempMode() {
    return gTempMode;
}

}  // namespace pr::test
