// Placeholder until the physics module lands.
#include "engine/physics/PhysicsWorld.h"

namespace pr {
struct PhysicsWorld::Impl {};
PhysicsWorld::PhysicsWorld() : impl_(nullptr) {}
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::add(Collider*) {}
void PhysicsWorld::remove(Collider*) {}
void PhysicsWorld::add(Rigidbody*) {}
void PhysicsWorld::remove(Rigidbody*) {}
void PhysicsWorld::ignoreLayerCollision(int, int, bool) {}
bool PhysicsWorld::layersIgnored(int, int) const { return false; }
void PhysicsWorld::simulate(double) {}
void PhysicsWorld::step(double) {}
void registerPhysicsClasses(class ClassRegistry&) {}
}  // namespace pr
