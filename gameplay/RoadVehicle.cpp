// The director's clones: a five-second life driving along -x at the template's speed.
#include "gameplay/RoadVehicle.h"

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"

namespace pr {

namespace {
constexpr double kLifetime = 5.0;
}  // namespace

void RoadVehicle::onFirstFrame() {
    Engine::get().destroy(&object(), kLifetime);
    rb = object().getComponent<Rigidbody>();
    if (!rb) debugLog(className(), " on '", object().path(), "' has no Rigidbody; it will not drive");
}

void RoadVehicle::onFrame() {
    if (rb) rb->velocity = {-sped, 0.0f, 0.0f};
}

PR_REGISTER(RoadVehicle) {
    c.field("rb", &RoadVehicle::rb).field("sped", &RoadVehicle::sped);
}

}  // namespace pr
