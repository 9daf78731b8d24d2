// Trigger physics: rigid bodies, box and mesh colliders, ignored layer pairs and contact begins.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vec3.h"

namespace pr {

class Collider;
class Rigidbody;
struct ContactBegin;

class PhysicsWorld {
public:
    // A long frame runs at most this many steps; the rest of its time is dropped.
    static constexpr int kMaxStepsPerCall = 8;
    static constexpr int kLayerCount = 32;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void add(Collider* c);
    void remove(Collider* c);
    void add(Rigidbody* b);
    void remove(Rigidbody* b);

    // Global for the whole run; never undone by a scene load.
    void ignoreLayerCollision(int a, int b, bool ignore = true);
    bool layersIgnored(int a, int b) const;

    // Fixed physics step length in game seconds (default 1/60).
    void setFixedStep(double s) { fixedStep_ = s; }
    double fixedStep() const { return fixedStep_; }
    // Used by bodies with useGravity.
    void setGravity(const Vec3& g) { gravity_ = g; }
    const Vec3& gravity() const { return gravity_; }
    // Advances by DT seconds of game time in fixed steps; no step runs while DT is 0.
    void simulate(double dt);
    // One fixed step: integrate bodies, then report contacts that began.
    void step(double dt);

    std::size_t colliderCount() const { return colliderCount_; }
    std::size_t bodyCount() const { return bodies_.size(); }
    std::size_t stepCount() const { return steps_; }
    // Contacts found by the last step, begun or not.
    std::size_t contactCount() const;

private:
    struct Impl;
    void integrate(float dt);
    void detect();
    void dispatch(const std::vector<ContactBegin>& begun);

    std::unique_ptr<Impl> impl_;
    std::vector<Rigidbody*> bodies_;
    std::size_t colliderCount_ = 0;
    std::uint32_t ignored_[kLayerCount] = {};
    Vec3 gravity_{0, -9.81f, 0};
    double fixedStep_ = 1.0 / 60.0;
    double accumulator_ = 0.0;
    std::size_t steps_ = 0;
    bool stepping_ = false;
};

}  // namespace pr
