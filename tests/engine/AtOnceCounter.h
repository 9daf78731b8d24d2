// Counts how many handlers of a test server run at the same time, and the most there ever were.
#pragma once

#include <atomic>

namespace pr::test {

class AtOnceCounter {
public:
    // Held for as long as one handler runs.
    class Visit {
    public:
        explicit Visit(AtOnceCounter& c) : c_(c) {
            const int now = ++c_.now_;
            for (int most = c_.most_.load(); now > most && !c_.most_.compare_exchange_weak(most, now);) {
            }
        }
        ~Visit() { --c_.now_; }
        Visit(const Visit&) = delete;
        Visit& operator=(const Visit&) = delete;

    private:
        AtOnceCounter& c_;
    };

    int most() const { return most_.load(); }

private:
    std::atomic<int> now_{0};
    std::atomic<int> most_{0};
};

}  // namespace pr::test
