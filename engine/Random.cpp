// The game's seedable random source, mapped by hand so every standard library gives the same numbers.
#include "engine/Random.h"

#include <algorithm>
#include <mutex>
#include <random>

namespace pr {

namespace {

constexpr std::uint64_t kDefaultSeed = 12345;

struct RandomState {
    std::mutex mutex;
    std::mt19937_64 engine{kDefaultSeed};
};

RandomState& state() {
    static RandomState s;
    return s;
}

// Uniform in [0, span) by rejecting the few low draws that would bias the modulo.
std::uint64_t below(std::mt19937_64& engine, std::uint64_t span) {
    const std::uint64_t threshold = (0 - span) % span;
    for (;;) {
        std::uint64_t r = engine();
        if (r >= threshold) return r % span;
    }
}

}  // namespace

void Random::seed(std::uint64_t s) {
    RandomState& st = state();
    std::lock_guard lock(st.mutex);
    st.engine.seed(s);
}

int Random::range(int lo, int hiExclusive) {
    if (hiExclusive <= lo) return lo;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hiExclusive) - lo);
    RandomState& st = state();
    std::lock_guard lock(st.mutex);
    return static_cast<int>(lo + static_cast<std::int64_t>(below(st.engine, span)));
}

float Random::rangeFloat(float lo, float hi) {
    RandomState& st = state();
    std::uint64_t bits;
    {
        std::lock_guard lock(st.mutex);
        bits = st.engine() >> 40;
    }
    // 24 bits over 2^24 - 1 steps reach both ends exactly.
    const float unit = static_cast<float>(bits) / 16777215.0f;
    const float v = lo + (hi - lo) * unit;
    return std::clamp(v, std::min(lo, hi), std::max(lo, hi));
}

}  // namespace pr
