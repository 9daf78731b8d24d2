// Position, rotation and scale of a scene object, local to its parent and in the world.
#pragma once

#include <cstdint>
#include <cstring>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace pr {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}

    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void setLocalPosition(const Vec3& p) { replace(localPosition_, p); }
    void setLocalRotation(const Quat& q) { replace(localRotation_, q.normalized()); }
    void setLocalScale(const Vec3& s) { replace(localScale_, s); }
    void setLocalEuler(const Vec3& degrees) { setLocalRotation(Quat::euler(degrees)); }

    Vec3 position() const;
    Quat rotation() const;
    // World scale ignoring skew, as the product of the scales up the parent chain.
    Vec3 lossyScale() const;
    void setPosition(const Vec3& world);
    void setRotation(const Quat& world);
    void setPositionAndRotation(const Vec3& p, const Quat& q);
    void translate(const Vec3& worldDelta) { setPosition(position() + worldDelta); }
    void rotateLocal(const Vec3& eulerDegrees) { setLocalRotation(localRotation_ * Quat::euler(eulerDegrees)); }

    Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
    Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }
    Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }

    Vec3 transformPoint(const Vec3& local) const;
    Vec3 inverseTransformPoint(const Vec3& world) const;

    SceneObject& object() const { return owner_; }
    // Goes up each time the local position, rotation or scale takes a new value (a value set again is no change);
    // by reference, so a reader can watch it in place.
    const std::uint64_t& version() const { return version_; }

private:
    const Transform* parentTransform() const;
    // Byte for byte, so a change of sign or a NaN counts as what it draws.
    template <class T>
    void replace(T& field, const T& value) {
        if (std::memcmp(&field, &value, sizeof(T)) == 0) return;
        field = value;
        ++version_;
        noteChange();
    }
    // Tells the owner's world.
    void noteChange();

    SceneObject& owner_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    std::uint64_t version_ = 0;
};

}  // namespace pr
