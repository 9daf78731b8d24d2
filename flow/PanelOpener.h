// A button's way to open something: activates a panel object (open) or loads a scene by name (openScene).
#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace pr {

class PanelOpener : public Behaviour {
public:
    // Activated by open; may be inactive in the scene until then.
    Ref<SceneObject> target;
    // Loaded by openScene.
    std::string scene;

    void open();
    void openScene();
};

}  // namespace pr
