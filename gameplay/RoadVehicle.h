// What the director's clones share: drive along -x at the template's speed and remove themselves after 5 s.
#pragma once

#include "engine/Behaviour.h"
#include "engine/physics/Rigidbody.h"

namespace pr {

class RoadVehicle : public Behaviour {
public:
    Ref<Rigidbody> rb;
    float sped = 0.0f;

    void onFirstFrame() override;
    void onFrame() override;
};

}  // namespace pr
