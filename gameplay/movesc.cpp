// The lane mover pushed to its left: takes its restart point's rotation as well as its position.
#include "gameplay/movesc.h"

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"

namespace pr {

namespace {
// The lane cars on this layer never touch each other.
constexpr int kLaneCarLayer = 10;
}  // namespace

void movesc::beforeStart() {
    Engine::get().physics().ignoreLayerCollision(kLaneCarLayer, kLaneCarLayer);
}

void movesc::strike() {
    setMeshCollider(false);
    push(-1.0f);
    scheduleRestart();
}

void movesc::reposition(SceneObject& to) {
    transform().setPosition(to.transform().position());
    transform().setRotation(to.transform().rotation());
}

PR_REGISTER(movesc) {
    c.base<LaneMover>();
}

}  // namespace pr
