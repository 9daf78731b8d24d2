// The exit trigger behind the pendulum: each target car that reaches it counts as passed.
#include "gameplay/exitcardetect.h"

#include "engine/ClassRegistry.h"
#include "engine/SceneObject.h"
#include "engine/physics/Collider.h"
#include "gameplay/ui.h"
#include "state/RunState.h"

namespace pr {

void exitcardetect::onContactBegin(Collider& other) {
    if (other.object().tag != "finish") return;
    RunState& run = RunState::current();
    ++run.carpass;
    if (run.carpass >= ui::kPassLimit && run.failCause == FailCause::none) {
        run.failCause = FailCause::targetsPassed;
        run.failCar = &other.object();
    }
}

PR_REGISTER(exitcardetect) {
    c.staticField("carpass", []() -> int& { return RunState::current().carpass; });
}

}  // namespace pr
