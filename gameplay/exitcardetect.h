// The exit trigger behind the pendulum: counts the target cars that got past.
#pragma once

#include "engine/Behaviour.h"

namespace pr {

class exitcardetect : public Behaviour {
public:
    static int carpass;
    void onContactBegin(Collider& other) override;
};

}  // namespace pr
