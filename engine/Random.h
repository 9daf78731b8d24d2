// The game's seedable random source; headless runs are repeatable for a given seed.
#pragma once

#include <cstdint>

namespace pr {

class Random {
public:
    static void seed(std::uint64_t s);
    // Uniform integer in [lo, hiExclusive); returns lo when the range is empty.
    static int range(int lo, int hiExclusive);
    // Uniform float in [lo, hi].
    static float rangeFloat(float lo, float hi);
};

}  // namespace pr
