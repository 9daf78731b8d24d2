// Drifts its object up its local y axis by 0.05 units a frame (coin reward effects rise this way).
#pragma once

#include "engine/Behaviour.h"

namespace pr {

class movetowards : public Behaviour {
public:
    void onFrame() override;
};

}  // namespace pr
