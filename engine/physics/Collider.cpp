// Colliders join their world's physics while their object is in the live world.
#include "engine/physics/Collider.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace pr {

namespace {
// One counter for every collider: an epoch names its collider too, so keys never alias a freed collider.
std::uint64_t gNextEpoch = 1;
}  // namespace

Collider::Collider() {
    renewEpoch();
}

void Collider::renewEpoch() {
    epoch_ = gNextEpoch++;
}

void Collider::setEnabled(bool on) {
    if (on && !enabled_) renewEpoch();
    enabled_ = on;
}

bool Collider::worldBox(OrientedBox& out) const {
    Vec3 center, size;
    if (!localBox(center, size)) return false;
    const Transform& t = transform();
    if (!object().parent()) {
        // A root object's world pose is its local one: the same sums without three walks up the chain.
        const Vec3& scale = t.localScale();
        const Quat& turn = t.localRotation();
        out = OrientedBox::make(t.localPosition() + turn * center.scaled(scale), turn, size.scaled(scale));
        return true;
    }
    out = OrientedBox::make(t.transformPoint(center), t.rotation(), size.scaled(t.lossyScale()));
    return true;
}

Aabb Collider::bounds() const {
    OrientedBox box;
    if (worldBox(box)) return box.bounds();
    Vec3 p = transform().position();
    return {p, p};
}

void Collider::onEnterWorld() {
    // The world is kept in physics_, so leaving still works while the engine is shutting down.
    if (PhysicsWorld* p = world()->physics()) p->add(this);
}

void Collider::onLeaveWorld() {
    if (physics_) physics_->remove(this);
}

}  // namespace pr
