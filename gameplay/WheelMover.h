// Spins its object a fixed angle per frame about its chosen local axes; it holds still while game time does.
#pragma once

#include "engine/Behaviour.h"

namespace pr {

class WheelMover : public Behaviour {
public:
    float turnSpeed = 10.0f;
    bool X = false;
    bool Y = false;
    bool Z = false;
    float direction = 1.0f;
    void onFrame() override;
};

}  // namespace pr
