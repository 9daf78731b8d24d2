// A trigger box that moves its parent away when the pendulum enters it, and stays shut just after a strike.
#include "gameplay/parenhide.h"

#include "engine/ClassRegistry.h"
#include "engine/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "gameplay/collisioncheck.h"

namespace pr {

namespace {
constexpr double kColliderBackDelay = 0.1;

void setMeshCollider(const Ref<SceneObject>& obj, bool on) {
    if (!obj) return;
    if (auto* mc = obj->getComponent<MeshCollider>()) mc->setEnabled(on);
}
}  // namespace

void parenhide::onFrame() {
    // Right after a target strike the pendulum must not knock the parent away as well.
    const collisioncheck* handler = collisioncheck::instance();
    const bool justStruck = handler && handler->ischild;
    if (auto* box = object().getComponent<BoxCollider>()) box->setEnabled(!justStruck);
}

void parenhide::onContactBegin(Collider& other) {
    if (other.object().tag != "Enemy") return;
    setMeshCollider(parent, false);
    if (parent && newpos) parent->transform().setPosition(newpos->transform().position());
    startRoutine("meshcolon");
}

Routine parenhide::meshcolon() {
    co_await waitSeconds(kColliderBackDelay);
    setMeshCollider(parent, true);
}

PR_REGISTER(parenhide) {
    c.field("parent", &parenhide::parent)
        .field("newpos", &parenhide::newpos)
        .routine("meshcolon", &parenhide::meshcolon);
}

}  // namespace pr
