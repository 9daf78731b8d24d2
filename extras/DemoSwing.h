// The demo scene's pendulum: swings its object about z and logs each time it passes the bottom.
#pragma once

#include "engine/Behaviour.h"

namespace pr {

class DemoSwing : public Behaviour {
public:
    float amplitude = 60.0f;  // degrees either side of the bottom
    float period = 2.0f;      // seconds for a full swing there and back
    int passes = 0;

    void onFrame() override;

private:
    float phase_ = 0.0f;
};

}  // namespace pr
