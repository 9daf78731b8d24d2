// Puts in file calls that fail one kind of call with a chosen errno while the object lives, and notes how temp
// files were opened.
#pragma once

#include <cerrno>

namespace pr::test {

class FailingFileCalls {
public:
    enum class Call { None, Open, Read, Write, ShortWrite, Fsync, Close, Rename, OpenFolder, SyncFolder };

    explicit FailingFileCalls(Call failing = Call::None, int err = EIO);
    ~FailingFileCalls();
    FailingFileCalls(const FailingFileCalls&) = delete;
    FailingFileCalls& operator=(const FailingFileCalls&) = delete;

    // Changes the failing call; Call::None lets every call through.
    void fail(Call failing, int err = EIO);
    // Flags and mode of the last open of a name holding ".tmp-", -1 before any.
    static int tempFlags();
    static int tempMode();
};

}  // namespace pr::test
