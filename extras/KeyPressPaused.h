// Developer keys for the time scale: pause, two slow speeds and normal speed.
#pragma once

#include "engine/Behaviour.h"

namespace pr {

class KeyPressPaused : public Behaviour {
public:
    // Key codes; the defaults are the digit keys 7, 8, 9 and 0.
    int motionSlow0 = '7';
    int motionSlow1 = '8';
    int motionMedium = '9';
    int motionFast = '0';

    void onFrame() override;
};

}  // namespace pr
