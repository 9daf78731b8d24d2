// Semi-implicit Euler: the new velocity moves the body, which is steady enough for a game of triggers.
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace pr {

void Rigidbody::setMass(float m) {
    if (!std::isfinite(m) || m <= 0.0f) {
        debugLog("Rigidbody mass must be a positive number, got ", m, "; keeping ", mass_);
        return;
    }
    mass_ = m;
}

void Rigidbody::integrate(float dt, const Vec3& gravity) {
    Vec3 accel = force_ / mass_;
    force_ = {};
    if (isKinematic) return;
    if (useGravity) accel += gravity;
    velocity += accel * dt;
    Transform& t = transform();
    t.setPosition(t.position() + velocity * dt);
}

void Rigidbody::onEnterWorld() {
    // The world is kept in physics_, so leaving still works while the engine is shutting down.
    if (PhysicsWorld* p = world()->physics()) p->add(this);
}

void Rigidbody::onLeaveWorld() {
    if (physics_) physics_->remove(this);
}

}  // namespace pr
