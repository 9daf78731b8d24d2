// A sound asset: its source file or synth recipe and its length; samples are made only when a sound is heard.
#pragma once

#include <future>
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
    // Main thread: starts rendering a synth clip's samples on a worker thread (once), so a first play need not
    // wait; the samples are taken over by the next call that finds them ready.
    std::shared_future<std::shared_ptr<const PcmBuffer>> renderAsync() const;
    // Main thread: the samples if they are made, without waiting; null otherwise.
    std::shared_ptr<const PcmBuffer> samplesIfReady() const;

private:
    mutable std::shared_ptr<const PcmBuffer> pcm_;
    mutable std::shared_future<std::shared_ptr<const PcmBuffer>> pending_;
};

}  // namespace pr
