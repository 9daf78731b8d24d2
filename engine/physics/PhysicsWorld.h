// Trigger physics: rigid bodies, box and mesh colliders, ignored layer pairs and contact begins.
#pragma once

#include <cstdint>
#include <vector>

namespace pr {

class Collider;
class Rigidbody;

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();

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
    // Advances by DT seconds of game time in fixed steps; no step runs while DT is 0.
    void simulate(double dt);
    // One fixed step: integrate bodies, then report contacts that began.
    void step(double dt);

    std::size_t colliderCount() const { return colliders_.size(); }
    std::size_t stepCount() const { return steps_; }

private:
    struct Impl;
    Impl* impl_;
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::uint32_t ignored_[32] = {};
    double fixedStep_ = 1.0 / 60.0;
    double accumulator_ = 0.0;
    std::size_t steps_ = 0;
};

}  // namespace pr
