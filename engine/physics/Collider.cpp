// Colliders join their world's physics while their object is in the live world.
#include "engine/physics/Collider.h"

#include <cstddef>

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace pr {

namespace {
// One counter for every collider: an epoch names its collider too, so keys never alias a freed collider.
std::uint64_t gNextEpoch = 1;
// Deeper chains than this take Transform's own walks.
constexpr std::size_t kChainDepth = 16;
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

OrientedBox Collider::rootBox(const Transform& t, const Vec3& center, const Vec3& size) {
    // The same sums as Transform's walks give for an object without a parent, without the walks.
    const Vec3& scale = t.localScale();
    const Quat& turn = t.localRotation();
    return OrientedBox::make(t.localPosition() + turn * center.scaled(scale), turn, size.scaled(scale));
}

bool Collider::worldBox(OrientedBox& out) const {
    Vec3 center, size;
    if (!localBox(center, size)) return false;
    const Transform& t = transform();
    if (!object().parent()) {
        out = rootBox(t, center, size);
        return true;
    }
    // One walk up the chain for the point, turn and scale, in the same order of sums as Transform's own three.
    const Transform* chain[kChainDepth];
    std::size_t depth = 0;
    for (const SceneObject* o = &object(); o; o = o->parent()) {
        if (depth == kChainDepth) {
            out = OrientedBox::make(t.transformPoint(center), t.rotation(), size.scaled(t.lossyScale()));
            return true;
        }
        chain[depth++] = &o->transform();
    }
    Vec3 at = center;
    for (std::size_t i = 0; i < depth; ++i)
        at = chain[i]->localPosition() + chain[i]->localRotation() * at.scaled(chain[i]->localScale());
    Quat turn = chain[depth - 1]->localRotation();
    Vec3 scale = chain[depth - 1]->localScale();
    for (std::size_t i = depth - 1; i-- > 0;) {
        turn = (turn * chain[i]->localRotation()).normalized();
        scale = scale.scaled(chain[i]->localScale());
    }
    out = OrientedBox::make(at, turn, size.scaled(scale));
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
