// Plain POSIX calls through FileCalls, so each append is one write(2) on an O_APPEND descriptor (never through a link)
// and a replace can be synced.
#include "engine/analytics/OutboxFile.h"

#include <cstring>
#include <system_error>

#include "engine/os/FileCalls.h"
#include "engine/os/SafeFile.h"

namespace pr {

namespace fs = std::filesystem;

namespace {
// Many times the outbox's cap: a file this big is none the game wrote.
constexpr std::size_t kMaxReadBytes = 64 * 1024 * 1024;

// Sets WHY and says the call failed.
bool fail(std::string& why, std::string text) {
    why = std::move(text);
    return false;
}
}  // namespace

OutboxFile::OutboxFile(fs::path file) : file_(std::move(file)) {
    SafeFile::removeStaleTemps(file_);
}

OutboxFile::~OutboxFile() {
    close();
}

void OutboxFile::close() {
    if (fd_ >= 0) FileCalls::current().close(fd_);
    fd_ = -1;
}

OutboxFile::Read OutboxFile::read(std::string& text, std::string& why) const {
    // The data folder is the game's own: a link in it is none of the game's making.
    switch (SafeFile::read(file_, kMaxReadBytes, text, why, SafeFile::Links::Refuse)) {
        case SafeFile::Read::Done:
            return Read::Done;
        case SafeFile::Read::Missing:
            return Read::Missing;
        case SafeFile::Read::TooBig:
        case SafeFile::Read::Unreadable:
            break;
    }
    return Read::Failed;
}

bool OutboxFile::append(std::string_view text, std::string& why) {
    if (fd_ < 0) {
        std::error_code ec;
        fs::create_directories(SafeFile::folderOf(file_), ec);
        if (ec) return fail(why, "cannot create the folder: " + ec.message());
        fd_ = SafeFile::openToAppend(file_, why);
        if (fd_ < 0) return false;
    }
    int err = 0;
    if (!SafeFile::append(fd_, text, err)) {
        close();
        return fail(why, std::string("cannot be written: ") + std::strerror(err));
    }
    return true;
}

bool OutboxFile::replace(std::string_view text, std::string& why) {
    close();
    return SafeFile::replace(file_, text, why);
}

}  // namespace pr
