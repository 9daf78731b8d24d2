// The eye the scene is drawn from: the object's position, looking along its forward axis.
#pragma once

#include "engine/Component.h"
#include "engine/math/Color.h"

namespace pr {

class Camera : public Component {
public:
    // Vertical, in degrees.
    float fieldOfView = 60.0f;
    float nearClip = 0.3f;
    float farClip = 600.0f;
    // Filled in where no skybox is set.
    Color background{0.2f, 0.25f, 0.3f, 1.0f};
};

}  // namespace pr
