// A 3D vector of floats for positions, directions, velocities and scales.
#pragma once

#include <cmath>

namespace pr {

// Plain value arithmetic: operators return new vectors, and the compound ones assign the result of
// the plain ones. Length, distance and direction all build on dot().
struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float ax, float ay, float az) : x(ax), y(ay), z(az) {}

    constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(const Vec3& o) { return *this = *this + o; }
    Vec3& operator-=(const Vec3& o) { return *this = *this - o; }
    Vec3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vec3&) const = default;

    constexpr float dot(const Vec3& o) const { return x * o.x + y * o.y + z * o.z; }
    constexpr Vec3 cross(const Vec3& o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
    constexpr Vec3 scaled(const Vec3& o) const { return {x * o.x, y * o.y, z * o.z}; }
    float length() const { return std::sqrt(dot(*this)); }
    // A vector too short to have a usable direction becomes zero instead of being divided by
    // almost nothing, so callers must expect a zero result.
    Vec3 normalized() const {
        float l = length();
        return l > 1e-12f ? *this / l : Vec3{};
    }
    static float distance(const Vec3& a, const Vec3& b) { return (a - b).length(); }
    // t is not clamped: 0 gives a, 1 gives about b, and 1.5 goes half the distance beyond it.
    static constexpr Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
    // Moves from a towards b by at most maxStep, never past b.
    static Vec3 moveTowards(const Vec3& a, const Vec3& b, float maxStep) {
        Vec3 d = b - a;
        float l = d.length();
        // From x = 0 to 10 with maxStep 3 the result is 3; from 8 the remaining 2 is within the
        // step, so b itself is returned. The second test keeps the division below away from zero
        // length.
        if (l <= maxStep || l < 1e-12f) return b;
        return a + d / l * maxStep;
    }
};

}  // namespace pr
