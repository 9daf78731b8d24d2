// A collider that fits its mesh's bounding box; without a mesh it touches nothing.
#pragma once

#include <memory>

#include "engine/physics/Collider.h"
#include "engine/shared/Mesh.h"

namespace pr {

class MeshCollider : public Collider {
public:
    std::shared_ptr<Mesh> mesh;
    // Accepted from scene files; every mesh collider is its bounding box anyway.
    bool convex = false;

    bool localBox(Vec3& c, Vec3& s) const override;
};

}  // namespace pr
