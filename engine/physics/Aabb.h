// An axis-aligned box in world space, as the broadphase and Collider::bounds() use it.
#pragma once

#include "engine/math/Vec3.h"

namespace pr {

struct Aabb {
    Vec3 min;
    Vec3 max;

    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
    // Boxes that only touch count as overlapping, the same rule the oriented test uses.
    bool overlaps(const Aabb& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y && min.z <= o.max.z &&
               o.min.z <= max.z;
    }
};

}  // namespace pr
