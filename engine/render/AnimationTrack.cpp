// Keys are few and sorted, so a binary search per sample is plenty.
#include "engine/render/AnimationTrack.h"

#include <algorithm>
#include <cassert>

namespace pr {

Vec3 AnimationTrack::sample(double time) const {
    assert(!keys.empty() && "an animation track needs at least one key");
    auto after = std::upper_bound(keys.begin(), keys.end(), time, [](double t, const Key& k) { return t < k.time; });
    if (after == keys.begin()) return keys.front().value;
    if (after == keys.end()) return keys.back().value;
    const Key& a = *(after - 1);
    const Key& b = *after;
    float f = static_cast<float>((time - a.time) / (b.time - a.time));
    return Vec3::lerp(a.value, b.value, f);
}

}  // namespace pr
