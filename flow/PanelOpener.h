// A button's way to open something: activates a panel object or places a fresh copy of one (open), or loads a
// scene by name (openScene).
#pragma once

#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/scene/ObjectTemplate.h"

namespace pr {

class PanelOpener : public Behaviour {
public:
    // Activated by open; may be inactive in the scene until then. With copyOf set, the parent of each copy.
    Ref<SceneObject> target;
    // A panel that destroys itself when dismissed (the rate prompt): open shows a new copy each time.
    std::shared_ptr<ObjectTemplate> copyOf;
    // Loaded by openScene.
    std::string scene;

    void open();
    void openScene();

private:
    // The copy open placed last; while it is up, open places no second one.
    Ref<SceneObject> copy_;
};

}  // namespace pr
