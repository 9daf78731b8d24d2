// The physics classes under the names scene files and scripts use.
#include "engine/ClassRegistry.h"
#include "engine/EngineClasses.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"

namespace pr {

void registerPhysicsClasses(ClassRegistry& r) {
    // Mass is bound through its getter and setter, so a zero, negative or non-finite value is
    // logged and the old mass stays. The other members have no such check and bind directly.
    r.add<Rigidbody>("Rigidbody")
        .property("mass", &Rigidbody::mass, &Rigidbody::setMass)
        .field("velocity", &Rigidbody::velocity)
        .field("useGravity", &Rigidbody::useGravity)
        .field("isKinematic", &Rigidbody::isKinematic);
    r.add<Collider>("Collider").field("isTrigger", &Collider::isTrigger);
    // isTrigger is registered once, on Collider; both shapes name that class as their base instead
    // of repeating it.
    r.add<BoxCollider>("BoxCollider")
        .base<Collider>()
        .field("center", &BoxCollider::center)
        .field("size", &BoxCollider::size);
    r.add<MeshCollider>("MeshCollider")
        .base<Collider>()
        .field("mesh", &MeshCollider::mesh)
        .field("convex", &MeshCollider::convex);
}

}  // namespace pr
