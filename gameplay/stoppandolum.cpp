// The pendulum control: press holds the swing animator, release lets it run, only at full game speed.
#include "gameplay/stoppandolum.h"

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/render/Animator.h"

namespace pr {

namespace {
// Paused (scale 0) the button does nothing and nothing is remembered.
void setSwing(const Ref<SceneObject>& pendulum, bool on) {
    if (Engine::get().time().timeScale() != 1.0 || !pendulum) return;
    auto* anim = pendulum->getComponent<Animator>();
    if (!anim) {
        debugLog("stoppandolum: no Animator on ", pendulum->path());
        return;
    }
    anim->setEnabled(on);
}
}  // namespace

void stoppandolum::_press() {
    setSwing(_pandalum, false);
}

void stoppandolum::_release() {
    setSwing(_pandalum, true);
}

PR_REGISTER(stoppandolum) {
    c.field("_pandalum", &stoppandolum::_pandalum)
        .op("_press", &stoppandolum::_press)
        .op("_release", &stoppandolum::_release);
}

}  // namespace pr
