// World transforms are derived from the parent chain on demand; nothing is cached, so nothing goes stale.
#include "engine/Transform.h"

#include "engine/SceneObject.h"
#include "engine/World.h"

namespace pr {

void Transform::noteChange() {
    owner_.world().notePoseChange();
}

const Transform* Transform::parentTransform() const {
    SceneObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

// Scales, rotates and shifts at this level, then hands the result to the parent, up to the root.
// With scale 2, no rotation and position (1,0,0), the local point (3,0,0) becomes (7,0,0) in the
// parent.
Vec3 Transform::transformPoint(const Vec3& local) const {
    Vec3 inParent = localPosition_ + localRotation_ * local.scaled(localScale_);
    const Transform* p = parentTransform();
    return p ? p->transformPoint(inParent) : inParent;
}

// Undoes transformPoint in reverse order: the ancestors are undone first, from the root down, then
// this level's shift, rotation and scale.
Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
    const Transform* p = parentTransform();
    Vec3 inParent = p ? p->inverseTransformPoint(world) : world;
    Vec3 v = localRotation_.inverse() * (inParent - localPosition_);
    // An axis scaled to 0 has lost its coordinate, so it comes back as 0 instead of an infinity or
    // NaN.
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {safeDiv(v.x, localScale_.x), safeDiv(v.y, localScale_.y), safeDiv(v.z, localScale_.z)};
}

Vec3 Transform::position() const {
    const Transform* p = parentTransform();
    return p ? p->transformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
    const Transform* p = parentTransform();
    // Normalized at each level, so rounding does not build up along a deep chain.
    return p ? (p->rotation() * localRotation_).normalized() : localRotation_;
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parentTransform();
    return p ? p->lossyScale().scaled(localScale_) : localScale_;
}

void Transform::setPosition(const Vec3& world) {
    const Transform* p = parentTransform();
    replace(localPosition_, p ? p->inverseTransformPoint(world) : world);
}

void Transform::setRotation(const Quat& world) {
    const Transform* p = parentTransform();
    replace(localRotation_, p ? (p->rotation().inverse() * world).normalized() : world.normalized());
}

void Transform::setPositionAndRotation(const Vec3& p, const Quat& q) {
    // Two separate changes: the version goes up by two when both values are new.
    setPosition(p);
    setRotation(q);
}

}  // namespace pr
