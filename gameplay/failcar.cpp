// A hazard vehicle: the pendulum removes it only while the shield is up.
#include "gameplay/failcar.h"

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/physics/Collider.h"
#include "state/RunState.h"

namespace pr {

void failcar::onContactBegin(Collider& other) {
    if (other.object().tag != "Enemy") return;
    if (RunState::current().issheild) Engine::get().destroy(&object());
    debugLog("colid");
}

PR_REGISTER(failcar) {
    c.base<RoadVehicle>();
}

}  // namespace pr
