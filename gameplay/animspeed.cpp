// Speeds the swing animation up every 20 s of game time while the gameplay panel is shown.
#include "gameplay/animspeed.h"

#include "engine/ClassRegistry.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/render/Animator.h"
#include "gameplay/ui.h"

namespace pr {

namespace {
constexpr double kPeriod = 20.0;
constexpr float kStep = 0.25f;
}  // namespace

void animspeed::onFirstFrame() {
    invokeRepeating("animspeedchange", kPeriod, kPeriod);
}

void animspeed::animspeedchange() {
    // Paused or failed runs (panel hidden) skip their step; without a HUD there is no panel to ask.
    const ui* hud = ui::instance();
    if (!hud || !hud->gameplay_panel || !hud->gameplay_panel->activeSelf()) return;
    auto* anim = object().getComponent<Animator>();
    if (!anim) {
        debugLog("animspeed: no Animator on ", object().path());
        return;
    }
    anim->speed += kStep;
    debugLog("animsped", anim->speed);
}

PR_REGISTER(animspeed) {
    c.op("animspeedchange", &animspeed::animspeedchange);
}

}  // namespace pr
