// The marks one road vehicle carries: its coin or no-entry sign and its outline, all kept beside it, never on it.
#pragma once

#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/math/Vec3.h"

namespace pr {

struct CarSignSet {
    Ref<SceneObject> car;
    // The car's liveness token, kept alive by CAR: it names this car alone for as long as the set exists.
    const Liveness* carLife = nullptr;
    Ref<SceneObject> coin;
    Ref<SceneObject> noEntry;
    Ref<SceneObject> outline;
    // Half the car body's size along its own axes.
    Vec3 half;
    // Offsets each car's bob so the signs do not move in step.
    float phase = 0.0f;
};

}  // namespace pr
