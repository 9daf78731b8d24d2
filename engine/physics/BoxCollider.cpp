// A box collider's shape is exactly its members.
#include "engine/physics/BoxCollider.h"

namespace pr {

bool BoxCollider::localBox(Vec3& c, Vec3& s) const {
    c = center;
    s = size;
    return true;
}

}  // namespace pr
