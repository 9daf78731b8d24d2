// A box in world space with its own axes, for the exact overlap test between colliders.
#pragma once

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/physics/Aabb.h"

namespace pr {

struct OrientedBox {
    Vec3 center;
    // Unit axes of the box in world space.
    Vec3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    // Half the size along each axis, never negative.
    Vec3 half{0.5f, 0.5f, 0.5f};

    // A box of SIZE (any sign) centred at CENTER, turned by ROTATION.
    static OrientedBox make(const Vec3& center, const Quat& rotation, const Vec3& size);

    Aabb bounds() const;
    // Half the size of the bounds along each world axis.
    Vec3 extent() const;
    // Separating axis test over the 15 axes of two boxes; touching counts as overlapping.
    bool overlaps(const OrientedBox& o) const;
};

}  // namespace pr
