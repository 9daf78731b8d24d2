// The scene's sun: a directional light along its object's forward axis, with sky and ground ambient light.
#pragma once

#include "engine/Component.h"
#include "engine/math/Color.h"

namespace pr {

class Light : public Component {
public:
    Color color{1.0f, 0.96f, 0.9f, 1.0f};
    float intensity = 1.0f;
    // Ambient light from above and from below; faces between get a blend of the two.
    Color ambientSky{0.45f, 0.5f, 0.6f, 1.0f};
    Color ambientGround{0.25f, 0.22f, 0.2f, 1.0f};
};

}  // namespace pr
