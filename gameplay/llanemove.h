// Lane mover that is pushed to its right when struck, keeps its rotation and counts its restarts.
#pragma once

#include "gameplay/LaneMover.h"

namespace pr {

// Its restart count (resetcoount) lives in the engine's RunState.
class llanemove : public LaneMover {
protected:
    void strike() override;
    void reposition(SceneObject& to) override;
};

}  // namespace pr
