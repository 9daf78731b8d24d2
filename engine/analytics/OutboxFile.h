// The analytics file on disk: read whole at start, each line appended with one write, replaced atomically.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace pr {

class OutboxFile {
public:
    // Removes temp files that killed runs left beside FILE.
    explicit OutboxFile(std::filesystem::path file);
    ~OutboxFile();
    OutboxFile(const OutboxFile&) = delete;
    OutboxFile& operator=(const OutboxFile&) = delete;

    enum class Read { Done, Missing, Failed };
    // The whole file into TEXT; Failed with WHY when it is there but cannot be read, is no regular file (a symbolic
    // link is not followed) or is far too big.
    Read read(std::string& text, std::string& why) const;
    // Adds TEXT at the end (creating the folder and the file when needed); false with WHY when the name holds no
    // regular file (a link, a FIFO) or a write fails, and then the file may end in a piece of TEXT.
    bool append(std::string_view text, std::string& why);
    // Replaces the file with TEXT: a temp file beside it, fsync, rename, so a crash leaves the old file or the new one.
    bool replace(std::string_view text, std::string& why);
    const std::filesystem::path& path() const { return file_; }

private:
    void close();

    std::filesystem::path file_;
    // Kept open for appending between writes; a replace closes it, since it then names the old file.
    int fd_ = -1;
};

}  // namespace pr
