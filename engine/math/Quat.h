// A unit quaternion for rotations; Euler angles are in degrees, applied z, then x, then y.
#pragma once

#include <cmath>

#include "engine/math/Vec3.h"

namespace pr {

// Builds rotations from half-angles, chains them by product and turns vectors with them. In a
// product the right-hand factor acts first, which is how euler() gets its z, x, y order. Turning a
// vector and inverse() both rely on unit length, and normalized() restores it after drift.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quat() = default;
    constexpr Quat(float ax, float ay, float az, float aw) : x(ax), y(ay), z(az), w(aw) {}
    constexpr bool operator==(const Quat&) const = default;

    // The axis may have any non-zero length. 90 degrees about y gives h = 45 degrees and so (0,
    // 0.707, 0, 0.707).
    static Quat axisAngle(const Vec3& axis, float degrees) {
        Vec3 a = axis.normalized();
        float h = degrees * 0.5f * kDegToRad;
        float s = std::sin(h);
        return {a.x * s, a.y * s, a.z * s, std::cos(h)};
    }
    static Quat euler(float xDeg, float yDeg, float zDeg) {
        return axisAngle({0, 1, 0}, yDeg) * axisAngle({1, 0, 0}, xDeg) * axisAngle({0, 0, 1}, zDeg);
    }
    static Quat euler(const Vec3& e) { return euler(e.x, e.y, e.z); }

    constexpr Quat operator*(const Quat& o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    // Expands q * v * inverse(q) into two cross products. With 90 degrees about y, (0, 0, 1) gives
    // t = (1.414, 0, 0) and ends at (1, 0, 0).
    Vec3 operator*(const Vec3& v) const {
        Vec3 u{x, y, z};
        Vec3 t = u.cross(v) * 2.0f;
        return v + t * w + u.cross(t);
    }
    constexpr Quat inverse() const { return {-x, -y, -z, w}; }
    Quat normalized() const {
        float l = std::sqrt(x * x + y * y + z * z + w * w);
        return l > 1e-12f ? Quat{x / l, y / l, z / l, w / l} : Quat{};
    }
    // Euler angles in degrees (x, y, z) that euler() turns back into this rotation.
    Vec3 eulerAngles() const {
        float sx = 2.0f * (w * x - y * z);
        // Rounding can push the sine just past 1, where asin returns NaN.
        sx = sx > 1.0f ? 1.0f : (sx < -1.0f ? -1.0f : sx);
        float ax = std::asin(sx);
        float ay = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
        float az = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
        return {ax / kDegToRad, ay / kDegToRad, az / kDegToRad};
    }

    static constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
};

}  // namespace pr
