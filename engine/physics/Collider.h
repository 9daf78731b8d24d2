// Base of the box-shaped colliders: trigger flag, world shape and the enable epoch contacts are keyed by.
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/physics/Aabb.h"
#include "engine/physics/OrientedBox.h"

namespace pr {

class PhysicsWorld;

class Collider : public Component {
public:
    Collider();

    bool isTrigger = false;

    void setEnabled(bool on) override;

    // The shape in the object's local space; false when there is none (a mesh collider without a mesh).
    virtual bool localBox(Vec3& center, Vec3& size) const = 0;
    // The shape in world space: moved, turned and scaled by the object's world transform.
    bool worldBox(OrientedBox& out) const;
    // The world shape of a root object's box: its local pose is its world pose.
    static OrientedBox rootBox(const Transform& t, const Vec3& center, const Vec3& size);
    // World bounds of the shape; a point at the object's position when there is no shape.
    Aabb bounds() const;

    // Changes each time the collider is switched on again, so a contact it had before counts as new.
    std::uint64_t enableEpoch() const { return epoch_; }

protected:
    void onEnterWorld() override;
    void onLeaveWorld() override;
    // An object switched off and on again between two steps still begins its overlaps anew.
    void onActiveChanged(bool active) override {
        if (active) renewEpoch();
    }

private:
    friend class PhysicsWorld;
    void renewEpoch();

    PhysicsWorld* physics_ = nullptr;
    std::uint32_t proxy_ = 0;
    std::uint64_t epoch_ = 0;
};

}  // namespace pr
