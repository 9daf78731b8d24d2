// Keeps a fraction such as a fill amount or an opacity inside 0..1.
#pragma once

#include <algorithm>
#include <cmath>

namespace pr {

// NaN reads as 0, so a bad script value empties rather than poisons the widget.
inline float clampUnit(float v) {
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

}  // namespace pr
