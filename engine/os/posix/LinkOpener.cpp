// The desktop's browser through xdg-open, spawned without a shell and reaped off the main thread.
#include "engine/os/LinkOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/Log.h"
#include "engine/ThreadStarter.h"

extern char** environ;

namespace pr {

namespace {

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

bool LinkOpener::open(const std::string& url) {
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

}  // namespace pr
