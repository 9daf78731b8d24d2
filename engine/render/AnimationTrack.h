// One animated property of one object in a clip: values keyed by time, linear in between.
#pragma once

#include <string>
#include <vector>

#include "engine/math/Vec3.h"

namespace pr {

struct AnimationTrack {
    enum class Property { Position, Rotation, Scale };
    struct Key {
        double time = 0.0;
        Vec3 value;
    };

    // Empty for the animator's own object, else a path of child names below it, "Arm/Head".
    std::string path;
    Property property = Property::Position;
    // At least one, sorted by time; rotation values are Euler degrees.
    std::vector<Key> keys;

    // Holds the first and last values outside the keys; at equal key times the later key wins.
    Vec3 sample(double time) const;
};

}  // namespace pr
