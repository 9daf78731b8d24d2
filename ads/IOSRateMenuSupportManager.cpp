// The rate prompt's hold on the time scale and its OK button.
#include "ads/IOSRateMenuSupportManager.h"

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"

namespace pr {

void IOSRateMenuSupportManager::onFirstFrame() {
    freeze();
}

void IOSRateMenuSupportManager::onFrame() {
    // Another screen that set the scale back is overridden while the prompt is up.
    freeze();
}

void IOSRateMenuSupportManager::onDisable() {
    // Hidden or unloaded without OK: the game must not stay frozen behind it.
    restore();
}

void IOSRateMenuSupportManager::okButtonCLicked() {
    dismissed_ = true;
    frozen_ = false;
    // OK always lets the game run at normal speed again.
    Engine::get().time().setTimeScale(1.0);
    Engine::get().destroy(&object());
}

void IOSRateMenuSupportManager::freeze() {
    if (dismissed_) return;
    Time& time = Engine::get().time();
    if (!frozen_) {
        scaleBefore_ = time.timeScale();
        frozen_ = true;
    }
    time.setTimeScale(0.0);
}

void IOSRateMenuSupportManager::restore() {
    if (!frozen_) return;
    frozen_ = false;
    Engine::get().time().setTimeScale(scaleBefore_);
}

PR_REGISTER(IOSRateMenuSupportManager) {
    c.op("okButtonCLicked", &IOSRateMenuSupportManager::okButtonCLicked);
}

}  // namespace pr
