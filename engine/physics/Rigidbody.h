// A moving body: velocity, mass, optional gravity and forces, integrated by the physics world each fixed step.
#pragma once

#include <cstddef>

#include "engine/Component.h"
#include "engine/math/Vec3.h"

namespace pr {

class PhysicsWorld;

class Rigidbody : public Component {
public:
    Vec3 velocity{0, 0, 0};
    // The game has no falling, so gravity is opt-in.
    bool useGravity = false;
    // Moved only by the game, never by the physics step.
    bool isKinematic = false;

    float mass() const { return mass_; }
    // Bad masses (not a positive finite number) log one line and keep the old mass.
    void setMass(float m);

    // A force acting over the next physics step only.
    void addForce(const Vec3& force) { force_ += force; }
    const Vec3& pendingForce() const { return force_; }

    // One fixed step: velocity from force and gravity, then position from velocity; the force is used up.
    void integrate(float dt, const Vec3& gravity);

protected:
    void onEnterWorld() override;
    void onLeaveWorld() override;

private:
    friend class PhysicsWorld;
    float mass_ = 1.0f;
    Vec3 force_{0, 0, 0};
    PhysicsWorld* physics_ = nullptr;
    std::size_t index_ = 0;
};

}  // namespace pr
