// Where a camera draws from on one screen shape: its eye, its turn and its vertical field of view.
#pragma once

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace pr {

struct CameraPose {
    Vec3 eye;
    Quat rotation;
    // Degrees.
    float fieldOfViewY = 60.0f;
};

}  // namespace pr
