// Plain POSIX calls through FileCalls: every read looks before it opens and again after, O_EXCL temp names nobody can
// guess or plant a link at, fsync before rename.
#include "engine/os/SafeFile.h"

#include "engine/os/FileCalls.h"
#include "engine/os/StoreSync.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <limits>
#include <mutex>
#include <random>
#include <set>
#include <system_error>

namespace pr {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTempMark = ".tmp-";

bool fail(std::string& why, std::string text) {
    why = std::move(text);
    return false;
}

std::string errnoText(int err) {
    return std::strerror(err);
}

// What a file of MODE is, when it is no regular file.
const char* notRegular(mode_t mode) {
    return S_ISLNK(mode) ? "is a symbolic link" : "is not a regular file";
}

std::string overBytes(std::size_t maxBytes) {
    return "is over " + std::to_string(maxBytes) + " bytes";
}

// Names of the temp files this process is writing right now, so a sweep from another store never takes one.
std::mutex gWritingMutex;
std::set<std::string> gWriting;

void markWriting(const fs::path& tmp, bool on) {
    std::lock_guard<std::mutex> lock(gWritingMutex);
    if (on)
        gWriting.insert(tmp.filename().string());
    else
        gWriting.erase(tmp.filename().string());
}

bool beingWritten(const fs::path& tmp) {
    std::lock_guard<std::mutex> lock(gWritingMutex);
    return gWriting.count(tmp.filename().string()) != 0;
}

// FILE.tmp-PID-RANDOM: the pid tells a later sweep whose it is, the random part keeps the name unguessable.
fs::path tempName(const fs::path& file) {
    std::random_device rd;
    const unsigned long long r = (static_cast<unsigned long long>(rd()) << 32) ^ rd();
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", r);
    return file.string() + kTempMark + std::to_string(::getpid()) + "-" + hex;
}

// True when the temp file named with REST after the mark is one nobody will finish.
bool staleTemp(std::string_view rest, const fs::path& path) {
    long pid = 0;
    const char* end = rest.data() + rest.size();
    auto [p, ec] = std::from_chars(rest.data(), end, pid);
    if (ec != std::errc() || pid <= 0 || (p != end && *p != '-')) return true;
    if (pid == ::getpid()) return !beingWritten(path);
    // EPERM: alive, only someone else's.
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// The temp file written and synced, then renamed over FILE; on failure nothing of it is left.
bool writeAndRename(const FileCalls& c, const fs::path& file, const fs::path& tmp, int fd, std::string_view text,
                    SafeFile::Sync sync, std::string& why) {
    int err = 0;
    bool ok = SafeFile::writeAll(fd, text, err);
    if (ok && sync == SafeFile::Sync::Durable && c.fsync(fd) != 0) {
        ok = false;
        err = errno;
    }
    if (c.close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        return fail(why, "cannot write " + tmp.string() + ": " + errnoText(err));
    }
    if (c.rename(tmp.c_str(), file.c_str()) != 0) {
        err = errno;
        ::unlink(tmp.c_str());
        return fail(why, "cannot replace the file: " + errnoText(err));
    }
    return true;
}

// Makes the rename itself durable.
bool syncFolder(const FileCalls& c, const fs::path& dir, std::string& why) {
    int fd = c.open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0)
        return fail(why, "the file is replaced, but its folder cannot be opened to sync it: " + errnoText(errno));
    int err = c.syncFolder(fd) == 0 ? 0 : errno;
    c.close(fd);
    // Some file systems cannot sync a folder at all; there the rename is as durable as it gets.
    if (err != 0 && err != EINVAL && err != ENOTSUP)
        return fail(why, "the file is replaced, but its folder cannot be synced: " + errnoText(err));
    return true;
}

}  // namespace

fs::path SafeFile::folderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

bool SafeFile::writeAll(int fd, std::string_view text, int& err) {
    const FileCalls& c = FileCalls::current();
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = c.write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that takes nothing and names no error is a full disk.
            err = n < 0 ? errno : ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

SafeFile::Opened::~Opened() {
    if (fd_ >= 0) FileCalls::current().close(fd_);
}

bool SafeFile::Opened::readAt(std::uint64_t offset, std::size_t n, std::string& out, std::string& why) const {
    const FileCalls& c = FileCalls::current();
    if (offset > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) return true;
    if (::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0) return fail(why, "cannot be read: " + errnoText(errno));
    char buf[65536];
    while (n > 0) {
        const ssize_t got = c.read(fd_, buf, std::min(n, sizeof buf));
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            return fail(why, "cannot be read: " + errnoText(errno));
        }
        out.append(buf, static_cast<std::size_t>(got));
        n -= static_cast<std::size_t>(got);
    }
    return true;
}

SafeFile::Read SafeFile::open(const fs::path& file, std::size_t maxBytes, Links links, Opened& opened,
                              std::string& why) {
    const FileCalls& c = FileCalls::current();
    const bool follow = links == Links::Follow;
    struct stat st {};
    // Looked at before opening: opening a device or a FIFO can hang or do things.
    if ((follow ? ::stat(file.c_str(), &st) : ::lstat(file.c_str(), &st)) != 0) {
        // ENOTDIR: the folder is not one (yet), so there is no file either.
        if (errno == ENOENT || errno == ENOTDIR) return Read::Missing;
        why = "cannot be opened: " + errnoText(errno);
        return Read::Unreadable;
    }
    if (!S_ISREG(st.st_mode)) {
        why = notRegular(st.st_mode);
        return Read::Unreadable;
    }
    const int fd = c.open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (follow ? 0 : O_NOFOLLOW), 0);
    if (fd < 0) {
        if (errno == ENOENT) return Read::Missing;
        why = errno == ELOOP && !follow ? notRegular(S_IFLNK) : "cannot be opened: " + errnoText(errno);
        return Read::Unreadable;
    }
    // Checked again on what was opened, in case the name was swapped in between.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        c.close(fd);
        why = notRegular(0);
        return Read::Unreadable;
    }
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        c.close(fd);
        why = overBytes(maxBytes);
        return Read::TooBig;
    }
    if (opened.fd_ >= 0) c.close(opened.fd_);
    opened.fd_ = fd;
    opened.size_ = static_cast<std::uint64_t>(st.st_size);
    return Read::Done;
}

SafeFile::Read SafeFile::read(const fs::path& file, std::size_t maxBytes, std::string& text, std::string& why,
                              Links links) {
    Opened f;
    if (const Read r = open(file, maxBytes, links, f, why); r != Read::Done) return r;
    text.clear();
    text.reserve(static_cast<std::size_t>(f.size()));
    // One byte past the bound tells a file still growing from one that fits; it is cut off there.
    if (!f.readAt(0, std::max(maxBytes, maxBytes + 1), text, why)) return Read::Unreadable;
    if (text.size() > maxBytes) {
        why = overBytes(maxBytes);
        return Read::TooBig;
    }
    return Read::Done;
}

int SafeFile::openToAppend(const fs::path& file, std::string& why) {
    const FileCalls& c = FileCalls::current();
    struct stat st {};
    if (::lstat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        why = notRegular(st.st_mode);
        return -1;
    }
    // O_NONBLOCK: a FIFO swapped in after the look would otherwise wait for a reader.
    const int fd = c.open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
        why = errno == ELOOP ? notRegular(S_IFLNK) : "cannot be opened: " + errnoText(errno);
        return -1;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        c.close(fd);
        why = notRegular(0);
        return -1;
    }
    return fd;
}

bool SafeFile::replace(const fs::path& file, std::string_view text, std::string& why, Sync sync) {
    const FileCalls& c = FileCalls::current();
    const fs::path dir = folderOf(file);
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return fail(why, "cannot create the folder: " + ec.message());
    fs::path tmp;
    int fd = -1;
    // A name taken already is tried again with new random digits.
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        if (!tmp.empty()) markWriting(tmp, false);
        tmp = tempName(file);
        markWriting(tmp, true);
        fd = c.open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        const int err = errno;
        markWriting(tmp, false);
        return fail(why, "cannot create " + tmp.string() + ": " + errnoText(err));
    }
    const bool renamed = writeAndRename(c, file, tmp, fd, text, sync, why);
    markWriting(tmp, false);
    if (!renamed) return false;
    if (sync == Sync::Skip) return true;
    if (!syncFolder(c, dir, why)) return false;
    StoreSync::afterWrite();
    return true;
}

bool SafeFile::append(int fd, std::string_view text, int& err) {
    if (!writeAll(fd, text, err)) return false;
    StoreSync::afterWrite();
    return true;
}

void SafeFile::removeStaleTemps(const fs::path& file) {
    const std::string prefix = file.filename().string() + kTempMark;
    std::error_code ec;
    fs::directory_iterator it(folderOf(file), ec);
    for (const fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        if (!staleTemp(std::string_view(name).substr(prefix.size()), it->path())) continue;
        // Files and links only: a folder of that name is none of the game's.
        std::error_code typeEc;
        if (it->symlink_status(typeEc).type() == fs::file_type::directory) continue;
        ::unlink(it->path().c_str());
    }
}

}  // namespace pr
