// A sound asset: its source file or synth recipe and its length; samples are made only when a sound is heard.
#pragma once

#include <memory>
#include <string>

#include "engine/Asset.h"
#include "engine/audio/PcmBuffer.h"
#include "engine/audio/SynthRecipe.h"

namespace pr {

struct AssetSource;

class AudioClip : public Asset {
public:
    static constexpr const char* kKind = "audio";
    const char* kind() const override { return kKind; }

    // Seconds; 0 when the format does not tell it cheaply (.ogg).
    double length = 0.0;
    // 0 when unknown.
    int channels = 0;
    int sampleRate = 0;
    std::string file;
    // Set for a .json {"synth": ...} clip (see SynthRecipe.h); its length comes from the recipe.
    std::shared_ptr<const SynthRecipe> synth;

    // Length from a .wav's RIFF header, unknown for an Ogg stream, a .json {"length"} or a .json {"synth"};
    // throws ContentError.
    static std::shared_ptr<AudioClip> load(const AssetSource& src);

    // The samples to hear, rendered on the first call (main thread only); null when the clip has none to give
    // (files are not decoded yet). Only an audio output asks, so headless runs never render.
    std::shared_ptr<const PcmBuffer> samples() const;
    // For clips made in code.
    void setSamples(std::shared_ptr<const PcmBuffer> pcm) { pcm_ = std::move(pcm); }
    bool rendered() const { return pcm_ != nullptr; }

private:
    mutable std::shared_ptr<const PcmBuffer> pcm_;
};

}  // namespace pr
