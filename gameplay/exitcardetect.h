// The exit trigger behind the pendulum: counts the target cars that got past.
#pragma once

#include "engine/Behaviour.h"

namespace pr {

// Its count (carpass) lives in the engine's RunState.
class exitcardetect : public Behaviour {
public:
    void onContactBegin(Collider& other) override;
};

}  // namespace pr
