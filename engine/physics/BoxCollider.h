// A box-shaped collider given in the object's local space.
#pragma once

#include "engine/physics/Collider.h"

namespace pr {

class BoxCollider : public Collider {
public:
    Vec3 center{0, 0, 0};
    Vec3 size{1, 1, 1};

    bool localBox(Vec3& c, Vec3& s) const override;
};

}  // namespace pr
