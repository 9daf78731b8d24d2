// Gives its object a rigid body when the run-wide fall flag is raised.
#pragma once

#include "engine/Behaviour.h"

namespace pr {

class pedulum_control : public Behaviour {
public:
    void onFrame() override;
};

}  // namespace pr
