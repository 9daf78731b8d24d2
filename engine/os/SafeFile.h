// Files kept and read safely: every file the game reads is opened here, only when it is a regular file of bounded
// size and never waiting on a FIFO or device; a data file is replaced through a fresh private temp file beside it, and
// temp files that killed runs left behind swept away.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace pr {

class SafeFile {
public:
    // Unreadable covers a file that is there but cannot be opened or read, and anything not a regular file.
    enum class Read { Done, Missing, TooBig, Unreadable };
    // Whether a symbolic link at the name is followed: installed content may be linked by packaging, the game's own
    // folders (caches, the data folder) hold none.
    enum class Links { Follow, Refuse };

    // A file open for reading, checked as open() checks it; closed when it goes.
    class Opened {
    public:
        Opened() = default;
        ~Opened();
        Opened(const Opened&) = delete;
        Opened& operator=(const Opened&) = delete;
        // Its size when it was opened.
        std::uint64_t size() const { return size_; }
        // Up to N bytes from OFFSET appended to OUT, fewer at the end of the file; false with WHY when a read fails.
        bool readAt(std::uint64_t offset, std::size_t n, std::string& out, std::string& why) const;

    private:
        friend class SafeFile;
        int fd_ = -1;
        std::uint64_t size_ = 0;
    };

    // Opens FILE for reading when it is a regular file (looked at before the open and again on what was opened, with
    // O_NONBLOCK so a FIFO swapped in never blocks) of at most MAXBYTES; with Links::Refuse a symbolic link is
    // refused too. WHY ("is not a regular file", "is a symbolic link", "is over N bytes", ...) follows the file's
    // name in a line, for TooBig and Unreadable.
    static Read open(const std::filesystem::path& file, std::size_t maxBytes, Links links, Opened& opened,
                     std::string& why);
    // The whole of FILE into TEXT, opened as open() does; a file still growing is cut off at MAXBYTES (TooBig).
    static Read read(const std::filesystem::path& file, std::size_t maxBytes, std::string& text, std::string& why,
                     Links links = Links::Follow);
    // A descriptor appending to FILE (made 0600 when missing), never through a symbolic link and only to a regular
    // file; -1 with WHY otherwise.
    static int openToAppend(const std::filesystem::path& file, std::string& why);
    // Whether a replace waits for the disk: progress must survive a power cut, a cache that can be made again need not.
    enum class Sync { Durable, Skip };
    // Puts TEXT in place of FILE: temp file, fsync, rename, fsync of the folder, then StoreSync (no fsyncs and no
    // StoreSync with Sync::Skip). False with WHY when any step fails; up to the rename the old file is untouched.
    static bool replace(const std::filesystem::path& file, std::string_view text, std::string& why,
                        Sync sync = Sync::Durable);
    // All of TEXT to FD, going on after short writes and interruptions; false with ERR (errno) when the disk is full
    // or a write fails.
    static bool writeAll(int fd, std::string_view text, int& err);
    // writeAll to a descriptor of openToAppend, then the store's sync is told (StoreSync): the append is kept.
    static bool append(int fd, std::string_view text, int& err);
    // Removes FILE's temp files whose writer is gone (its process is dead) or whose name is not one replace gives.
    static void removeStaleTemps(const std::filesystem::path& file);
    // The folder FILE sits in ("." for a bare name).
    static std::filesystem::path folderOf(const std::filesystem::path& file);
};

}  // namespace pr
