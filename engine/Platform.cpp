// Platform information from this desktop machine, and URL opening through xdg-open.
#include "engine/Platform.h"

#include "engine/Log.h"
#include "engine/ThreadStarter.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>

extern char** environ;

namespace pr {

namespace {

constexpr std::size_t kMaxUrlBytes = 2048;
// Refused URLs can be long; the log shows only the start.
constexpr std::size_t kMaxLoggedUrlBytes = 200;

std::string unameText() {
    utsname u{};
    if (::uname(&u) != 0) return "Linux";
    return std::string(u.sysname) + " " + u.release + " " + u.machine;
}

// MemTotal from /proc/meminfo, which is in kB; 0 when it cannot be read.
int memTotalMB() {
    std::ifstream in("/proc/meminfo");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string name;
        long long kb = 0;
        if (fields >> name >> kb && name == "MemTotal:") return static_cast<int>(kb / 1024);
    }
    return 0;
}

char lowerAscii(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (lowerAscii(text[i]) != lowerAscii(prefix[i])) return false;
    }
    return true;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && startsWithNoCase(a, b);
}

bool isControlOrSpace(unsigned char c) {
    return c <= 0x20 || c == 0x7f;
}

// The host is the authority after any "user@" and before any ":port".
bool hasHost(const std::string& url, std::size_t authorityStart) {
    std::size_t end = url.find_first_of("/?#", authorityStart);
    std::string authority = url.substr(authorityStart, end == std::string::npos ? end : end - authorityStart);
    std::size_t at = authority.rfind('@');
    std::string hostPort = at == std::string::npos ? authority : authority.substr(at + 1);
    return !hostPort.empty() && hostPort[0] != ':';
}

// Control bytes become \xNN so a refused URL cannot forge or break log lines.
std::string sanitisedForLog(const std::string& url) {
    std::string out;
    for (std::size_t i = 0; i < url.size() && i < kMaxLoggedUrlBytes; ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        if (c < 0x20 || c == 0x7f) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\x%02x", c);
            out += esc;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (url.size() > kMaxLoggedUrlBytes) out += "...";
    return out;
}

// The browser's output is not ours to show; it also gets no input from the game.
bool spawnXdgOpen(const std::string& url, pid_t& pid, int& err) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::string arg = url;
    char name[] = "xdg-open";
    char* argv[] = {name, arg.data(), nullptr};
    err = posix_spawnp(&pid, name, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    return err == 0;
}

// Reaped off the main thread: xdg-open may run as long as the browser does.
void reapInBackground(pid_t pid) {
    std::thread reaper = ThreadStarter::tryStart("xdg-open is reaped only if it has already ended", [pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    });
    if (reaper.joinable()) {
        reaper.detach();
        return;
    }
    // Without a thread, reap it now if it is already done; the URL was still handed over.
    ::waitpid(pid, nullptr, WNOHANG);
}

}  // namespace

Platform::Platform() : os_(unameText()), memoryMB_(memTotalMB()) {}

bool Platform::isOpenableUrl(const std::string& url) {
    if (url.size() > kMaxUrlBytes) return false;
    std::size_t authorityStart;
    if (startsWithNoCase(url, "http://")) {
        authorityStart = 7;
    } else if (startsWithNoCase(url, "https://")) {
        authorityStart = 8;
    } else {
        return false;
    }
    for (char c : url) {
        if (isControlOrSpace(static_cast<unsigned char>(c))) return false;
    }
    return hasHost(url, authorityStart);
}

bool Platform::openUrl(const std::string& url) {
    if (!isOpenableUrl(url)) {
        Log::line("Refused to open URL: " + sanitisedForLog(url));
        return false;
    }
    opened_.push_back(url);
    if (launcher_) return launcher_(url);
    pid_t pid = 0;
    int err = 0;
    if (!spawnXdgOpen(url, pid, err)) {
        Log::line(err == ENOENT ? std::string("Cannot open URL: xdg-open is not installed")
                                : "Cannot open URL: xdg-open failed to start: " + std::string(std::strerror(err)));
        return false;
    }
    reapInBackground(pid);
    return true;
}

const char* Platform::kindName(PlatformKind k) {
    switch (k) {
        case PlatformKind::Android:
            return "Android";
        case PlatformKind::IOS:
            return "iOS";
        case PlatformKind::Other:
            break;
    }
    return "other";
}

bool Platform::parseKind(const std::string& text, PlatformKind& out) {
    for (PlatformKind k : {PlatformKind::Android, PlatformKind::IOS, PlatformKind::Other}) {
        if (equalsNoCase(text, kindName(k))) {
            out = k;
            return true;
        }
    }
    return false;
}

}  // namespace pr
