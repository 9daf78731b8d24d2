// A looping animation of local positions, rotations and scales of an object and its children.
#pragma once

#include <memory>
#include <vector>

#include "engine/Asset.h"
#include "engine/render/AnimationTrack.h"

namespace pr {

struct AssetSource;

// Rotations are interpolated as Euler degrees, not by slerp, so keys 0 and 360 make a whole turn.
class AnimationClip : public Asset {
public:
    static constexpr const char* kKind = "clip";
    const char* kind() const override { return kKind; }

    // Seconds, more than 0.
    double length = 1.0;
    std::vector<AnimationTrack> tracks;

    // Reads a .json {"length", "tracks": [{"path", "property", "keys": [[t, [x, y, z]]]}]}; throws
    // ContentError.
    static std::shared_ptr<AnimationClip> load(const AssetSource& src);
};

}  // namespace pr
