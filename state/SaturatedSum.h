// Sums of counts the player piles up (coins, points) that stop at the int limits instead of wrapping round.
#pragma once

#include <limits>

namespace pr {

struct SaturatedSum {
    static constexpr int of(int a, int b) {
        int sum = 0;
        if (!__builtin_add_overflow(a, b, &sum)) return sum;
        return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    }
};

}  // namespace pr
