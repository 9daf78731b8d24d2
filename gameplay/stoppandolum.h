// The pendulum control: press holds the swing, release lets it go on, only while the game runs at speed 1.
#pragma once

#include "engine/Behaviour.h"

namespace pr {

class stoppandolum : public Behaviour {
public:
    Ref<SceneObject> _pandalum;
    void _press();
    void _release();
};

}  // namespace pr
