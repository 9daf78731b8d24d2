// Turns a synth recipe into samples: each note is an oscillator with its own envelope and low-pass filter.
#pragma once

#include "engine/audio/PcmBuffer.h"
#include "engine/audio/SynthRecipe.h"

namespace pr {

class Synthesizer {
public:
    // The recipe's length at its sample rate, every sample within full scale; a loop's tails sound at its start.
    static PcmBuffer render(const SynthRecipe& recipe);
};

}  // namespace pr
