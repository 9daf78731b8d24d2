// Drifts its object up its local y axis by 0.05 units a frame (coin reward effects rise this way); it holds still
// while game time does (time scale 0).
#pragma once

#include "engine/Behaviour.h"

namespace pr {

class movetowards : public Behaviour {
public:
    void onFrame() override;
};

}  // namespace pr
