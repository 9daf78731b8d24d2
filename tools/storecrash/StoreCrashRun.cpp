// Each flush writes every key with its own number and a text of a few kilobytes, so a torn or mixed file shows.
#include "tools/storecrash/StoreCrashRun.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <system_error>
#include <thread>

#include "engine/SettingsStore.h"

namespace pr {

namespace fs = std::filesystem;

namespace {
// Checks what a SettingsStore holds after its writer was killed at a random moment. Each round
// forks a child that flushes rising numbers and reports each finished one through a pipe; the
// parent kills it, drains the pipe and lets judge compare the stored number with the last reported
// one. The rounds share one directory and must follow one another, because the child resumes from
// the stored number and known_ carries that number to the next round.
constexpr int kKeys = 64;
constexpr const char* kFlushKey = "flush";

std::string keyOf(int k) {
    return "key" + std::to_string(k);
}

// The text depends on n alone, so holdsOneFlush can rebuild it and compare it in full.
std::string textFor(int n) {
    std::string text;
    while (text.size() < 4096) text += "flush " + std::to_string(n) + "; ";
    return text;
}

bool holdsOneFlush(const SettingsStore& store, int n) {
    for (int k = 0; k < kKeys; ++k)
        if (store.getInt(keyOf(k), -1) != n) return false;
    return store.getString("text") == textFor(n);
}
}  // namespace

// Seed 0 becomes 1 because xorshift never leaves an all-zero state.
StoreCrashRun::StoreCrashRun(fs::path dir, std::uint64_t seed, int windowMicros)
    : dir_(std::move(dir)), state_(seed ? seed : 1), windowMicros_(windowMicros) {}

// xorshift64*: a fixed seed gives the same kill moments on every run.
std::uint64_t StoreCrashRun::nextRandom() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 2685821657736338717ull;
}

// Does not return: it ends by the parent's kill or through _exit, which skips the exit handlers
// and stdio buffers inherited from the parent.
void StoreCrashRun::writeForever(int reportFd) const {
    // A driver that dies must not leave a writer behind.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    SettingsStore store(dir_);
    int n = store.getInt(kFlushKey, 0);
    for (;;) {
        ++n;
        for (int k = 0; k < kKeys; ++k) store.setInt(keyOf(k), n);
        store.setString("text", textFor(n));
        store.setInt(kFlushKey, n);
        if (!store.flush()) ::_exit(3);
        // Reported only after the flush has returned, so a kill between the two leaves the file
        // one number ahead of the pipe.
        if (::write(reportFd, &n, sizeof n) != sizeof n) ::_exit(4);
    }
}

bool StoreCrashRun::round(std::string& why) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        why = std::string("no pipe: ") + std::strerror(errno);
        return false;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        why = std::string("cannot fork: ") + std::strerror(errno);
        return false;
    }
    if (child == 0) {
        ::close(fds[0]);
        writeForever(fds[1]);
    }
    ::close(fds[1]);
    // The remainder lies between 0 and windowMicros_, both included.
    const auto wait =
        std::chrono::microseconds(static_cast<long>(nextRandom() % static_cast<std::uint64_t>(windowMicros_ + 1)));
    std::this_thread::sleep_for(wait);
    ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // Stands when the child was killed before it reported anything in this round.
    int last = known_;
    int n = 0;
    ssize_t got;
    // Both write ends are closed by now, so the loop takes the numbers left in the pipe and then
    // meets end of file instead of blocking.
    while ((got = ::read(fds[0], &n, sizeof n)) == sizeof n) {
        last = n;
        ++figures_.flushes;
    }
    ::close(fds[0]);
    // A writer that exited by its own code was not interrupted, so the round fails and no kill is
    // counted.
    if (!WIFSIGNALED(status)) {
        why = "the writer stopped by itself (status " + std::to_string(status) + ")";
        return false;
    }
    judge(last);
    return true;
}

void StoreCrashRun::judge(int lastReported) {
    ++figures_.kills;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir_, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("settings.json.tmp", 0) == 0) {
            ++figures_.tempLeft;
            fs::remove(entry.path(), ec);
        }
    }
    // The real store reads the file, as the game's next start would.
    const SettingsStore store(dir_);
    bool setAside = false;
    // Looked for after the store has opened, and removed so that the next round does not count it
    // again.
    for (const auto& entry : fs::directory_iterator(dir_, ec)) {
        if (entry.path().filename().string().rfind("settings.json.corrupt", 0) == 0) {
            setAside = true;
            fs::remove(entry.path(), ec);
        }
    }
    const bool fileThere = fs::exists(dir_ / "settings.json", ec);
    const int held = store.getInt(kFlushKey, 0);
    // Number 0 is acceptable only without a settings file, as before the very first flush is in
    // place; a file that yields 0 counts as unreadable.
    if (setAside || (held > 0 && !holdsOneFlush(store, held)) || (held == 0 && fileThere)) {
        ++figures_.unreadable;
    } else if (held == lastReported) {
        // With 41 reported last, a stored 41 counts here and 42 as the flush under way; 40 or 43
        // would be a wrong state.
        ++figures_.lastFinished;
    } else if (held == lastReported + 1) {
        ++figures_.underWay;
    } else {
        ++figures_.wrongState;
    }
    known_ = held;
}

std::string StoreCrashRun::report() const {
    const Figures& f = figures_;
    return std::to_string(f.kills) + " kills over " + std::to_string(f.flushes) +
           " finished flushes: " + std::to_string(f.unreadable) + " unreadable files, " + std::to_string(f.wrongState) +
           " wrong states; the file held the last finished flush " + std::to_string(f.lastFinished) +
           " times and the flush under way " + std::to_string(f.underWay) + " times; " + std::to_string(f.tempLeft) +
           " kills landed while a flush was writing its temporary file";
}

}  // namespace pr
