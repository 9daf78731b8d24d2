// The folder a run keeps its progress in, claimed before the store reads it: made private when new, refused when
// someone else could have put it there or written into it, and locked so that a second copy only reads it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/os/FolderLock.h"

namespace pr {

class DataFolder {
public:
    // $XDGVARIABLE/NAME, else ~/HOMEFALLBACK/NAME; none when neither variable holds an absolute path.
    static std::optional<std::filesystem::path> userFolder(const char* xdgVariable, const char* homeFallback,
                                                           const char* name);
    // Makes DIR when missing (mode 0700, its parents as the umask says) and checks it is a real folder of this
    // user that nobody else may write to. Empty when it may be used, else why not.
    static std::string check(const std::filesystem::path& dir);
    // Checks DIR and locks it for as long as the claim lives. Anything short of a private, unlocked folder logs one
    // line and leaves the store read-only. No DIR: there is no folder of this user to keep progress in.
    static DataFolder claim(const std::optional<std::filesystem::path>& dir);

    // The folder the store reads; none for a refused folder, whose files are not to be trusted.
    const std::optional<std::filesystem::path>& readFrom() const { return readFrom_; }
    // Why the store must write nothing; empty when it may save.
    const std::string& readOnlyWhy() const { return readOnlyWhy_; }

private:
    std::optional<std::filesystem::path> readFrom_;
    std::string readOnlyWhy_;
    FolderLock lock_;
};

}  // namespace pr
