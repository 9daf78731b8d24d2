// A soft dark patch on the ground under its object: the cheap shadow of a vehicle.
#pragma once

#include "engine/Component.h"
#include "engine/math/Vec3.h"

namespace pr {

class BlobShadow : public Component {
public:
    // Width (x) and length (z) of the patch, in the object's own axes, before its world scale.
    Vec3 size{1.0f, 0.0f, 1.0f};
    // The ground height the patch lies on, in world units.
    float groundHeight = 0.02f;
    float opacity = 0.5f;
};

}  // namespace pr
