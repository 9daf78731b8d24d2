// The camera's view as the car signs see it: signs of a car wholly outside it are hidden and left alone.
#pragma once

#include <cmath>

#include "engine/math/Vec3.h"

namespace pr {

struct CarSignsView {
    // False without a camera: then every car counts as seen.
    bool any = false;
    Vec3 eye;
    Vec3 right;
    Vec3 up;
    Vec3 ahead;
    // Tangents of the half angles, already widened by a margin, and the far clip.
    float tanX = 0.0f;
    float tanY = 0.0f;
    float farClip = 0.0f;

    // Whether any part of the ball of RADIUS around AT may show on screen.
    bool sees(const Vec3& at, float radius) const {
        if (!any) return true;
        const Vec3 d = at - eye;
        const float z = d.dot(ahead);
        if (z < -radius || z > farClip + radius) return false;
        const float x = std::fabs(d.dot(right)), y = std::fabs(d.dot(up));
        return x <= z * tanX + radius * std::sqrt(1.0f + tanX * tanX) &&
               y <= z * tanY + radius * std::sqrt(1.0f + tanY * tanY);
    }
};

}  // namespace pr
