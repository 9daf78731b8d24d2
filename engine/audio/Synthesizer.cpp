// Rendering happens once per clip, on the first play of a windowed run, so clarity wins over speed here.
#include "engine/audio/Synthesizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace pr {

namespace {

// Renders a recipe by adding every note into one buffer of doubles, then scaling the whole to fit
// and converting it to floats. Each note runs its own oscillator, envelope and filter from a fresh
// state, so notes share nothing but the mix. The peak can be measured only after the last note is
// in, which is why scaling is a separate pass.
constexpr double kTwoPi = 6.283185307179586;
// Several tracks may add up past full scale; the whole clip is then scaled down to this peak.
constexpr double kPeak = 0.95;

// The envelope level T seconds into a note held for HOLD seconds.
double envelope(const SynthRecipe::Track& t, double time, double hold) {
    // With an attack or decay of 0 its test cannot hold, so neither division meets a zero.
    auto held = [&t](double s) {
        if (s < t.attack) return s / t.attack;
        if (s < t.attack + t.decay) return 1.0 - (1.0 - t.sustain) * (s - t.attack) / t.decay;
        return t.sustain;
    };
    if (time < hold) return held(time);
    if (t.release <= 0.0) return 0.0;
    // The fade starts from the level reached at release, so a note let go during its attack does
    // not jump. With attack 0.1, hold 0.05 and release 0.1, it falls from 0.5 and is at 0.25
    // halfway through.
    return held(hold) * std::max(0.0, 1.0 - (time - hold) / t.release);
}

// A small generator of its own, so a clip sounds the same on every machine and every run.
class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    double next() {
        state_ = state_ * 1664525u + 1013904223u;
        // The top 24 bits divided by 2^23 give 0 to just under 2, so the result runs from -1 to
        // just under 1.
        return static_cast<double>(state_ >> 8) / static_cast<double>(1u << 23) - 1.0;
    }

private:
    std::uint32_t state_;
};

// PHASE is the fraction of a cycle, from 0 up to 1. Noise ignores it, so neither pitch nor sweep
// alters that wave.
double oscillator(SynthRecipe::Wave wave, double phase, NoiseSource& noise) {
    switch (wave) {
        case SynthRecipe::Wave::Sine:
            return std::sin(kTwoPi * phase);
        case SynthRecipe::Wave::Square:
            return phase < 0.5 ? 1.0 : -1.0;
        case SynthRecipe::Wave::Saw:
            return 2.0 * phase - 1.0;
        case SynthRecipe::Wave::Triangle:
            return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
        case SynthRecipe::Wave::Noise:
            return noise.next();
    }
    return 0.0;
}

void renderNote(const SynthRecipe& r, const SynthRecipe::Track& t, const SynthRecipe::Note& n, std::uint32_t seed,
                std::vector<float>& mix) {
    const double rate = r.sampleRate;
    const std::size_t size = mix.size();
    const auto first = static_cast<std::size_t>(std::llround(n.start * rate));
    const auto count = static_cast<std::size_t>(std::ceil((n.hold + t.release) * rate));
    const double nyquist = rate * 0.49;
    const double smoothing = t.lowpass > 0.0 ? 1.0 - std::exp(-kTwoPi * std::min(t.lowpass, nyquist) / rate) : 1.0;
    NoiseSource noise(seed);
    double phase = 0.0, filtered = 0.0;
    for (std::size_t k = 0; k < count; ++k) {
        std::size_t at = first + k;
        if (at >= size) {
            if (!r.loop) break;
            at %= size;
        }
        const double time = k / rate;
        double freq = n.frequency;
        if (t.sweep != 0.0) {
            const double glide = n.hold > 0.0 ? std::min(time / n.hold, 1.0) : 1.0;
            freq = std::min(freq * std::pow(2.0, t.sweep * glide / 12.0), nyquist);
        }
        const double x = oscillator(t.wave, phase, noise) * envelope(t, time, n.hold) * t.gain;
        phase += freq / rate;
        phase -= std::floor(phase);
        filtered += smoothing * (x - filtered);
        mix[at] += static_cast<float>(filtered);
    }
}

}  // namespace

PcmBuffer Synthesizer::render(const SynthRecipe& recipe) {
    const auto size = static_cast<std::size_t>(std::max<long long>(1, std::llround(recipe.length * recipe.sampleRate)));
    // Floats hold the mix far finer than the 16-bit samples it becomes, in half the room of doubles.
    std::vector<float> mix(size, 0.0f);
    for (std::size_t i = 0; i < recipe.tracks.size(); ++i) {
        const SynthRecipe::Track& t = recipe.tracks[i];
        for (std::size_t k = 0; k < t.notes.size(); ++k)
            renderNote(recipe, t, t.notes[k], static_cast<std::uint32_t>(i * 7919 + k), mix);
    }
    double peak = 0.0;
    for (float s : mix) peak = std::max(peak, static_cast<double>(std::abs(s)));
    const double scale = peak > kPeak ? kPeak / peak : 1.0;
    PcmBuffer out;
    out.sampleRate = recipe.sampleRate;
    out.samples.resize(size);
    for (std::size_t i = 0; i < size; ++i) out.samples[i] = PcmBuffer::fromLevel(mix[i] * scale);
    return out;
}

}  // namespace pr
