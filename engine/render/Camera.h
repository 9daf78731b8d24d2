// The eye the scene is drawn from: the object's position, looking along its forward axis.
#pragma once

#include "engine/Component.h"
#include "engine/math/Color.h"

namespace pr {

class Camera : public Component {
public:
    // Vertical, in degrees, on screens at least as wide as fitAspect.
    float fieldOfView = 60.0f;
    // Width / height the view is framed for; on narrower screens the view widens vertically so that it keeps the
    // side-to-side view it has at this aspect. 0 keeps the vertical field of view on every screen.
    float fitAspect = 0.0f;
    float nearClip = 0.3f;
    float farClip = 600.0f;
    // Filled in where no skybox is set.
    Color background{0.2f, 0.25f, 0.3f, 1.0f};

    // The vertical field of view in degrees on a screen of ASPECT (width / height): fieldOfView itself unless the
    // screen is narrower than fitAspect.
    float verticalFieldOfViewFor(float aspect) const;
};

}  // namespace pr
