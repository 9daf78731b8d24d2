// The marks one road vehicle carries: its coin, no-entry, shield or bonus sign and its outline, kept beside it, never
// on it.
#pragma once

#include <cstddef>

#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/math/Vec3.h"

namespace pr {

class MeshCollider;

struct CarSignSet {
    Ref<SceneObject> car;
    // The car's liveness token, kept alive by CAR: it names this car alone for as long as the set exists.
    const Liveness* carLife = nullptr;
    Ref<SceneObject> coin;
    Ref<SceneObject> noEntry;
    Ref<SceneObject> outline;
    // Made the first time the vehicle needs one: most vehicles never carry a shield or a bonus.
    Ref<SceneObject> shield;
    Ref<SceneObject> bonus;
    // The car's first mesh collider, looked up again only while it has none and its components changed.
    const MeshCollider* mesh = nullptr;
    std::size_t meshLookedAt = 0;
    // Half the car body's size along its own axes.
    Vec3 half;
    // Its length, the body's reach from its centre.
    float halfLength = 0.0f;
    // Offsets each car's bob so the signs do not move in step.
    float phase = 0.0f;
    // What this set last showed, so a frame with no change touches no sign.
    bool coinOn = false;
    bool noEntryOn = false;
    bool outlineOn = false;
    bool shieldOn = false;
    bool bonusOn = false;
};

}  // namespace pr
