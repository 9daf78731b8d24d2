// Plain POSIX calls, so each append is one write(2) on an O_APPEND descriptor and a replace can be synced.
#include "engine/analytics/OutboxFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace pr {

namespace fs = std::filesystem;

namespace {
bool fail(std::string& why, std::string text) {
    why = std::move(text);
    return false;
}

std::string errnoText(int err) {
    return std::strerror(err);
}

// Writes all of TEXT to FD, going on after short writes and interruptions.
bool writeAll(int fd, std::string_view text, int& err) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Makes a rename durable; some file systems refuse, and the data is in place by then anyway.
void syncFolder(const fs::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

fs::path folderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}
}  // namespace

OutboxFile::OutboxFile(fs::path file) : file_(std::move(file)) {}

OutboxFile::~OutboxFile() {
    close();
}

void OutboxFile::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

OutboxFile::Read OutboxFile::read(std::string& text, std::string& why) const {
    int fd = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // ENOTDIR: the folder is not one (yet), so there is no file either.
        if (errno == ENOENT || errno == ENOTDIR) return Read::Missing;
        why = "cannot be opened: " + errnoText(errno);
        return Read::Failed;
    }
    text.clear();
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            why = "cannot be read: " + errnoText(errno);
            ::close(fd);
            return Read::Failed;
        }
        text.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return Read::Done;
}

bool OutboxFile::append(std::string_view text, std::string& why) {
    if (fd_ < 0) {
        std::error_code ec;
        fs::create_directories(folderOf(file_), ec);
        if (ec) return fail(why, "cannot create the folder: " + ec.message());
        fd_ = ::open(file_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ < 0) return fail(why, "cannot be opened: " + errnoText(errno));
    }
    int err = 0;
    if (!writeAll(fd_, text, err)) {
        close();
        return fail(why, "cannot be written: " + errnoText(err));
    }
    return true;
}

bool OutboxFile::replace(std::string_view text, std::string& why) {
    close();
    const fs::path dir = folderOf(file_);
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return fail(why, "cannot create the folder: " + ec.message());
    const fs::path tmp = file_.string() + ".tmp-" + std::to_string(::getpid());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail(why, "cannot create " + tmp.string() + ": " + errnoText(errno));
    int err = 0;
    bool ok = writeAll(fd, text, err);
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        err = errno;
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        return fail(why, "cannot write " + tmp.string() + ": " + errnoText(err));
    }
    if (std::rename(tmp.c_str(), file_.c_str()) != 0) {
        err = errno;
        ::unlink(tmp.c_str());
        return fail(why, "cannot replace the file: " + errnoText(err));
    }
    syncFolder(dir);
    return true;
}

}  // namespace pr
