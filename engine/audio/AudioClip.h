// A sound asset: its source file and length; the headless backend never decodes the samples.
#pragma once

#include <memory>
#include <string>

#include "engine/Asset.h"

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

    // Length from a .wav's RIFF header, unknown for an Ogg stream, or a .json {"length"}; throws
    // ContentError.
    static std::shared_ptr<AudioClip> load(const AssetSource& src);
};

}  // namespace pr
