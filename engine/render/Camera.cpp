// A narrow screen keeps the camera's horizontal view by widening the vertical one, so nothing at the sides is cut.
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/math/Quat.h"

namespace pr {

float Camera::verticalFieldOfViewFor(float aspect) const {
    if (!(fitAspect > 0.0f) || !(aspect > 0.0f) || aspect >= fitAspect) return fieldOfView;
    const float halfWidth = std::tan(fieldOfView * Quat::kDegToRad * 0.5f) * fitAspect;
    return 2.0f * std::atan(halfWidth / aspect) / Quat::kDegToRad;
}

}  // namespace pr
