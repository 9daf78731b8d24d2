// An RGBA colour of four floats in 0..1.
#pragma once

namespace pr {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr bool operator==(const Color&) const = default;
    static constexpr Color lerp(const Color& p, const Color& q, float t) {
        return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
    }
};

}  // namespace pr
