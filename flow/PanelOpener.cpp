// Lets scene buttons open panels and screens that no class of the game opens itself.
#include "flow/PanelOpener.h"

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"

namespace pr {

void PanelOpener::open() {
    if (!target) {
        debugLog("PanelOpener on ", object().path(), ": no target to open");
        return;
    }
    if (!copyOf) {
        target->setActive(true);
        return;
    }
    if (copy_ && copy_->activeInHierarchy()) return;
    copy_ = Engine::get().instantiate(*copyOf, Vec3{}, Quat{}, target.get());
}

void PanelOpener::openScene() {
    if (scene.empty()) {
        debugLog("PanelOpener on ", object().path(), ": no scene to open");
        return;
    }
    // An unknown scene is logged by the engine and the current one stays.
    Engine::get().loadScene(scene);
}

PR_REGISTER(PanelOpener) {
    c.field("target", &PanelOpener::target)
        .field("copyOf", &PanelOpener::copyOf)
        .field("scene", &PanelOpener::scene)
        .op("open", &PanelOpener::open)
        .op("openScene", &PanelOpener::openScene);
}

}  // namespace pr
