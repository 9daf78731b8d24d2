// The steps of one browser check as a coroutine, driven by the page's frames: `co_await Until{cond}` waits for frames
// until COND holds, so a check reads top to bottom although the browser answers between frames.
#pragma once

#include <exception>
#include <functional>
#include <utility>

#include "engine/compat/Coroutine.h"

namespace pr::test {

class CheckSteps {
public:
    struct promise_type {
        std::function<bool()> waitingFor;
        CheckSteps get_return_object() { return CheckSteps(co::coroutine_handle<promise_type>::from_promise(*this)); }
        // Nothing runs before the first frame that steps it.
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    explicit CheckSteps(co::coroutine_handle<promise_type> h) : handle_(h) {}
    CheckSteps(CheckSteps&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    CheckSteps& operator=(CheckSteps&&) = delete;
    ~CheckSteps() {
        if (handle_) handle_.destroy();
    }

    // Once a frame: runs on while what it waits for holds; true once it has ended.
    bool step() {
        while (!handle_.done()) {
            auto& waiting = handle_.promise().waitingFor;
            if (waiting && !waiting()) return false;
            waiting = nullptr;
            handle_.resume();
        }
        return true;
    }

private:
    co::coroutine_handle<promise_type> handle_;
};

// Waits for frames until its condition holds.
struct Until {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(co::coroutine_handle<CheckSteps::promise_type> h) { h.promise().waitingFor = condition; }
    void await_resume() const {}
};

}  // namespace pr::test
