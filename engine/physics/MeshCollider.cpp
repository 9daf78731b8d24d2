// A mesh collider is a box: exact mesh shapes buy nothing in a game of triggers.
#include "engine/physics/MeshCollider.h"

namespace pr {

bool MeshCollider::localBox(Vec3& c, Vec3& s) const {
    if (!mesh) return false;
    c = mesh->boundsCenter;
    s = mesh->boundsSize;
    return true;
}

}  // namespace pr
