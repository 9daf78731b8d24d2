// A timed routine: a C++20 coroutine that waits on game time, real time, frames or a condition between steps.
#pragma once

#include <exception>
#include <functional>
#include <utility>

#include "engine/compat/Coroutine.h"

namespace pr {

// What a suspended routine waits for; times are relative until the scheduler makes them absolute.
struct RoutineWait {
    enum class Kind { Frame, GameSeconds, RealSeconds, Until };
    Kind kind = Kind::Frame;
    double seconds = 0.0;
    std::function<bool()> until;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(co::coroutine_handle<promise_type>::from_promise(*this)); }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = co::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(h_); }
    // Hands the coroutine over to the scheduler.
    Handle release() { return std::exchange(h_, {}); }

private:
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_{};
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits this many seconds of game time (stands still while the time scale is 0).
inline detail::WaitAwaiter waitSeconds(double s) {
    return {{RoutineWait::Kind::GameSeconds, s, {}}};
}
// Waits this many seconds of real time, whatever the time scale.
inline detail::WaitAwaiter waitRealSeconds(double s) {
    return {{RoutineWait::Kind::RealSeconds, s, {}}};
}
// Waits until the next frame.
inline detail::WaitAwaiter nextFrame() {
    return {{RoutineWait::Kind::Frame, 0.0, {}}};
}
// Waits until the condition holds, checked once a frame (web requests have RequestWait). Await it as a named
// local (`auto done = waitUntil(...); co_await done;`): g++ 12 destroys a capturing closure that is a temporary of
// the co_await expression one time too many, which frees what it captured while the routine still waits.
inline detail::WaitAwaiter waitUntil(std::function<bool()> cond) {
    return {{RoutineWait::Kind::Until, 0.0, std::move(cond)}};
}

}  // namespace pr
