// A hit effect's lifetime: the object shrinks away over its last moments and is destroyed when its time is up.
#pragma once

#include "engine/Behaviour.h"
#include "engine/math/Vec3.h"

namespace pr {

class EffectLifetime : public Behaviour {
public:
    // Game seconds from the clone to its destruction.
    float seconds = 1.0f;
    // The last part of the life (as a fraction of it) over which the object shrinks to nothing; 0 keeps its size.
    float shrinkPart = 0.4f;

    void onCreate() override;
    void onFrame() override;

    // Game seconds since the effect appeared.
    double age() const;

private:
    double born_ = 0.0;
    Vec3 size_{1, 1, 1};
};

}  // namespace pr
