// Gives its object a rigid body once the run-wide fall flag is raised, then lowers the flag.
#include "gameplay/pedulum_control.h"

#include "engine/ClassRegistry.h"
#include "engine/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "state/RunState.h"

namespace pr {

void pedulum_control::onFrame() {
    RunState& run = RunState::current();
    if (!run.fall) return;
    // One body per object: a second would integrate the same transform twice.
    if (!object().getComponent<Rigidbody>()) object().addComponent<Rigidbody>();
    run.fall = false;
}

PR_REGISTER(pedulum_control) {}

}  // namespace pr
