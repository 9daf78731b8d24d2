// Where the engine starts its worker threads: a process at its thread limit gets a std::system_error here, which
// each caller meets with a fallback (the work on the calling thread, or a clean failure) instead of an abort.
#pragma once

#include <future>
#include <system_error>
#include <thread>
#include <utility>

namespace pr {

class ThreadStarter {
public:
    // A thread running WORK; throws std::system_error, as std::thread does, when none can be started.
    template <class Work>
    static std::thread start(Work&& work) {
        refuseIfTold();
        return std::thread(std::forward<Work>(work));
    }
    // std::async(std::launch::async, WORK), with the same failure.
    template <class Work>
    static auto async(Work&& work) {
        refuseIfTold();
        return std::async(std::launch::async, std::forward<Work>(work));
    }
    // A thread running WORK, or an empty one (WORK not run) when none can be started; FALLBACK is then logged.
    template <class Work>
    static std::thread tryStart(const char* fallback, Work&& work) {
        try {
            return start(std::forward<Work>(work));
        } catch (const std::system_error& e) {
            fellBack(fallback, e);
            return {};
        }
    }
    // Logs one line, the first time only for each FALLBACK (what the caller does instead), saying why.
    static void fellBack(const char* fallback, const std::system_error& error);
    // Tests: while on, every start fails as it does in a process at its thread limit. Turning it on also forgets
    // which fallbacks were logged.
    static void setRefusing(bool refuse);

private:
    static void refuseIfTold();
};

}  // namespace pr
