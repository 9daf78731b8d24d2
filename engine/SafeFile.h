// A small data file kept safely: read only when it is a regular file of bounded size, replaced through a fresh
// private temp file beside it, and temp files that killed runs left behind swept away.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace pr {

class SafeFile {
public:
    // Unreadable covers a file that is there but cannot be opened or read, and anything not a regular file.
    enum class Read { Done, Missing, TooBig, Unreadable };
    // The whole of FILE into TEXT; WHY says what went wrong for TooBig and Unreadable.
    static Read read(const std::filesystem::path& file, std::size_t maxBytes, std::string& text, std::string& why);
    // Puts TEXT in place of FILE: temp file, fsync, rename, fsync of the folder. False with WHY when any step fails;
    // up to the rename the old file is untouched.
    static bool replace(const std::filesystem::path& file, std::string_view text, std::string& why);
    // All of TEXT to FD, going on after short writes and interruptions; false with ERR (errno) when the disk is full
    // or a write fails.
    static bool writeAll(int fd, std::string_view text, int& err);
    // Removes FILE's temp files whose writer is gone (its process is dead) or whose name is not one replace gives.
    static void removeStaleTemps(const std::filesystem::path& file);
    // The folder FILE sits in ("." for a bare name).
    static std::filesystem::path folderOf(const std::filesystem::path& file);
};

}  // namespace pr
