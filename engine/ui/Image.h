// A sprite drawn in a widget's rectangle, tinted, and optionally only partly filled (bars, timers).
#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace pr {

class Image : public Component {
public:
    std::shared_ptr<Texture> sprite;
    Color color;
    // How a partial fill is cut, e.g. "horizontal", "vertical", "radial360"; read by the drawing code.
    std::string fillMethod = "horizontal";

    float fill() const { return fill_; }
    // Clamped to 0..1; NaN becomes 0.
    void setFill(float f);

private:
    float fill_ = 1.0f;
};

}  // namespace pr
