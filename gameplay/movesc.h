// Lane mover that is pushed to its left when struck and takes its restart point's rotation.
#pragma once

#include "gameplay/LaneMover.h"

namespace pr {

class movesc : public LaneMover {
protected:
    void beforeStart() override;
    void strike() override;
    void reposition(SceneObject& to) override;
};

}  // namespace pr
