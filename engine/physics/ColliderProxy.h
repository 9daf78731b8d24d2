// The physics world's record of one collider: its object and world shape as of the current step.
#pragma once

#include <cstdint>

#include "engine/physics/OrientedBox.h"

namespace pr {

class Collider;
class SceneObject;

struct ColliderProxy {
    // Null once the collider has left; the slot is reused after the next step.
    Collider* collider = nullptr;
    SceneObject* object = nullptr;
    OrientedBox box;
    // Whether the collider took part in the last step, to see it switched on again.
    bool wasLive = false;
    // What a root object's box was last made from: while every bit of its turn, scale and local box is the same, the
    // box's axes, half sizes and the extent of its bounds are too, and a move only shifts its centre by the kept
    // offset.
    struct Pose {
        Quat rotation;
        Vec3 scale;
        Vec3 center;
        Vec3 size;
    };
    Pose madeFrom;
    Vec3 madeAt;
    Vec3 offset;
    Vec3 extent;
    bool madeFromSet = false;
};

}  // namespace pr
