// The exit trigger behind the pendulum: each target car that reaches it counts as passed.
#include "gameplay/exitcardetect.h"

#include "engine/ClassRegistry.h"
#include "engine/SceneObject.h"
#include "engine/physics/Collider.h"
#include "state/RunState.h"

namespace pr {

void exitcardetect::onContactBegin(Collider& other) {
    if (other.object().tag == "finish") ++RunState::current().carpass;
}

PR_REGISTER(exitcardetect) {
    c.staticField("carpass", []() -> int& { return RunState::current().carpass; });
}

}  // namespace pr
