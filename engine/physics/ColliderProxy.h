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
};

}  // namespace pr
