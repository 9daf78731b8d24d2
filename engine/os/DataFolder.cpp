// A folder is judged by lstat, so a planted link is refused rather than followed.
#include "engine/os/DataFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "engine/Log.h"

namespace pr {

namespace fs = std::filesystem;

std::optional<fs::path> DataFolder::userFolder(const char* xdgVariable, const char* homeFallback, const char* name) {
    const char* xdg = std::getenv(xdgVariable);
    // An empty or relative value counts as unset: with XDG_DATA_HOME=data, HOME=/home/u and the
    // fallback .local/share, the result is /home/u/.local/share/NAME.
    if (xdg && *xdg == '/') return fs::path(xdg) / name;
    const char* home = std::getenv("HOME");
    if (home && *home == '/') return fs::path(home) / homeFallback / name;
    return std::nullopt;
}

std::string DataFolder::check(const fs::path& dir) {
    // "dir/" would make lstat look through a link named dir.
    const fs::path folder = dir.has_filename() ? dir : dir.parent_path();
    std::error_code ec;
    // Stops at the parents, so that the mkdir below makes the last folder with its own mode. The
    // error is not looked at here: a parent that is still missing makes mkdir fail, and its errno
    // gives the reason.
    if (folder.has_parent_path()) fs::create_directories(folder.parent_path(), ec);
    // EEXIST says only that the name is taken, perhaps by a file or a link, so the checks below
    // judge old and new folders alike.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return "cannot be created: " + std::string(std::strerror(errno));
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0) return "cannot be examined: " + std::string(std::strerror(errno));
    if (S_ISLNK(st.st_mode)) return "is a symbolic link";
    if (!S_ISDIR(st.st_mode)) return "is not a folder";
    if (st.st_uid != ::geteuid()) return "belongs to another user";
    // Reading by others is no obstacle: 0755 passes, 0775 is refused for its group write bit.
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0) return "can be written by other users";
    return "";
}

DataFolder DataFolder::claim(const std::optional<fs::path>& dir) {
    DataFolder f;
    if (!dir) {
        f.readOnlyWhy_ = "no home folder ($HOME and $XDG_DATA_HOME are unset)";
        Log::line("Progress is kept for this session only: " + f.readOnlyWhy_);
        return f;
    }
    if (std::string why = check(*dir); !why.empty()) {
        f.readOnlyWhy_ = "the data folder " + dir->string() + " " + why;
        Log::line("Progress is kept for this session only: " + f.readOnlyWhy_);
        return f;
    }
    // Set before the lock is tried, so a folder locked by another holder can still be read.
    f.readFrom_ = *dir;
    if (std::string why; !f.lock_.take(*dir, why)) {
        f.readOnlyWhy_ = "the data folder " + dir->string() + " " + why;
        Log::line("Progress is read but not saved: " + f.readOnlyWhy_);
    }
    return f;
}

}  // namespace pr
