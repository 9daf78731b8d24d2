// A median rather than a mean: one frame that waited on a picture or a sound says little about the usual frame.
#include "app/web/FrameTimes.h"

#include <algorithm>

namespace pr {

void FrameTimes::add(double ms) {
    ring_[count_ % kKept] = ms;
    ++count_;
    if (count_ <= kKept && ms > longestEarly_) {
        longestEarly_ = ms;
        longestEarlyFrame_ = count_;
    }
}

double FrameTimes::median() const {
    const std::size_t n = std::min(count_, kKept);
    if (n == 0) return 0;
    std::array<double, kKept> sorted = ring_;
    std::sort(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(n));
    return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
}

}  // namespace pr
