// Distance fog: surfaces fade into its colour between two distances from the camera.
#pragma once

#include "engine/Component.h"
#include "engine/math/Color.h"

namespace pr {

class Fog : public Component {
public:
    Color color{0.8f, 0.85f, 0.9f, 1.0f};
    float start = 60.0f;
    float end = 250.0f;
};

}  // namespace pr
