// Moves how its object and everything under it are drawn, never where they are: physics, colliders and behaviours
// read the transform, the drawing reads the transform and then this pose (a shake, a knock, a flash of light).
#pragma once

#include "engine/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace pr {

class DrawPose : public Component {
public:
    // An offset in world axes, and a turn in world axes about the object's own position.
    Vec3 offset;
    Quat turn;
    // Light added to every mesh drawn under it.
    Color glow{0, 0, 0, 1};

    // MODEL, the object's world matrix, as it is drawn.
    Mat4 apply(const Mat4& model) const;
    // The pose and glow back to nothing.
    void clear();
};

}  // namespace pr
