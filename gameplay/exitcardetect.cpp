// The exit trigger behind the pendulum: each target car that reaches it counts as passed.
#include "gameplay/exitcardetect.h"

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/physics/Collider.h"
#include "gameplay/ui.h"
#include "state/RunState.h"

namespace pr {

void exitcardetect::onContactBegin(Collider& other) {
    if (other.object().tag != "finish") return;
    RunState& run = RunState::current();
    ++run.carpass;
    debugLog("passed ", other.object().name, " at ", Engine::get().time().time());
    if (run.carpass >= ui::kPassLimit && run.failCause == FailCause::none) {
        run.failCause = FailCause::targetsPassed;
        run.failCar = &other.object();
    }
    // The fail panel comes up in the frame of the pass, not one frame later.
    if (ui* hud = ui::instance()) hud->checkPasses();
}

PR_REGISTER(exitcardetect) {
    c.staticField("carpass", []() -> int& { return RunState::current().carpass; });
}

}  // namespace pr
