// Lane mover that is pushed to its right when struck, keeps its rotation and counts its restarts.
#pragma once

#include "gameplay/LaneMover.h"

namespace pr {

class llanemove : public LaneMover {
public:
    // Every restart of any llanemove car, across runs; nothing reads it.
    static int resetcoount;

protected:
    void strike() override;
    void reposition(SceneObject& to) override;
};

}  // namespace pr
