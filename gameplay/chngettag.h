// The tag switcher: a lane car is a target while its coin marker is shown, forbidden otherwise.
#pragma once

#include "engine/Behaviour.h"

namespace pr {

class chngettag : public Behaviour {
public:
    Ref<SceneObject> coin;
    Ref<SceneObject> coinobj;
    void onFrame() override;
};

}  // namespace pr
