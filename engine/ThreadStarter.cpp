// The fallbacks already logged are kept by name, so a game that keeps asking logs each one once.
#include "engine/ThreadStarter.h"

#include <atomic>
#include <cerrno>
#include <mutex>
#include <set>
#include <string>

#include "engine/Log.h"

namespace pr {

namespace {
std::atomic<bool> refusing{false};
std::mutex loggedMutex;

std::set<std::string>& logged() {
    static std::set<std::string> names;
    return names;
}
}  // namespace

void ThreadStarter::fellBack(const char* fallback, const std::system_error& error) {
    {
        std::lock_guard lock(loggedMutex);
        if (!logged().insert(fallback).second) return;
    }
    Log::line(std::string("Cannot start a thread (") + error.what() + "): " + fallback);
}

void ThreadStarter::setRefusing(bool refuse) {
    if (refuse) {
        std::lock_guard lock(loggedMutex);
        logged().clear();
    }
    refusing = refuse;
}

void ThreadStarter::refuseIfTold() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // A build without threads refuses here: its std::async would wait forever for a thread that never started.
    throw std::system_error(EAGAIN, std::generic_category(), "this build has no threads");
#else
    if (refusing) throw std::system_error(EAGAIN, std::generic_category());
#endif
}

}  // namespace pr
