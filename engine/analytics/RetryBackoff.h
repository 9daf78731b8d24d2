// When to try again after failures: FIRST seconds after the first one, doubling up to CAP; a success starts over.
#pragma once

#include <algorithm>

namespace pr {

class RetryBackoff {
public:
    RetryBackoff(double first, double cap) : first_(first), cap_(cap) {}

    // A try failed at NOW: the next waits the current delay, and the one after twice as long (at most the cap).
    void failed(double now) {
        delay_ = failures_ == 0 ? first_ : std::min(delay_ * 2.0, cap_);
        ++failures_;
        next_ = now + delay_;
    }
    void succeeded() {
        failures_ = 0;
        delay_ = 0.0;
        next_ = 0.0;
    }
    bool due(double now) const { return failures_ == 0 || now >= next_; }
    // The wait the last failure set (0 after a success), and failures since the last success.
    double delay() const { return delay_; }
    int failures() const { return failures_; }

private:
    double first_;
    double cap_;
    double delay_ = 0.0;
    double next_ = 0.0;
    int failures_ = 0;
};

}  // namespace pr
