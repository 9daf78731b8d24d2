// A trigger box that moves its parent object away when the pendulum enters it.
#pragma once

#include "engine/Behaviour.h"

namespace pr {

class parenhide : public Behaviour {
public:
    Ref<SceneObject> parent;
    Ref<SceneObject> newpos;
    void onFrame() override;
    void onContactBegin(Collider& other) override;
    Routine meshcolon();
};

}  // namespace pr
