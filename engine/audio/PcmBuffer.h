// Mono samples ready to be heard, shared between the clip that made them and the voices playing them.
#pragma once

#include <vector>

namespace pr {

struct PcmBuffer {
    int sampleRate = 44100;
    // Each within -1..1.
    std::vector<float> samples;

    double seconds() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0; }
};

}  // namespace pr
