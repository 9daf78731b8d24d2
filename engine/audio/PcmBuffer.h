// Mono samples ready to be heard, shared between the clip that made them and the voices playing them.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pr {

struct PcmBuffer {
    // The sample value of full scale (1.0), reached only by -1: 16 bits take half the room of floats, and sound
    // the same.
    static constexpr float kFullScale = 32768.0f;

    int sampleRate = 44100;
    // Each a level times kFullScale.
    std::vector<std::int16_t> samples;

    // X within -1..1 (beyond, it is held at full scale; not a number is silence) as the nearest sample.
    static std::int16_t fromLevel(double x) {
        const double held = std::isnan(x) ? 0.0 : std::clamp(x, -1.0, 1.0);
        return static_cast<std::int16_t>(std::min(32767L, std::lround(held * kFullScale)));
    }
    // Sample I within -1..1.
    float level(std::size_t i) const { return static_cast<float>(samples[i]) / kFullScale; }
    double seconds() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0; }
};

}  // namespace pr
