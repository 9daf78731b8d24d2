// A 4x4 float matrix in column-major order, as OpenGL reads it; for world, view and projection transforms.
#pragma once

#include <cmath>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace pr {

struct Mat4 {
    // m[column * 4 + row].
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }

    Mat4 operator*(const Mat4& o) const {
        Mat4 r;
        for (int c = 0; c < 4; ++c)
            for (int row = 0; row < 4; ++row) {
                float s = 0;
                for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, c);
                r.at(row, c) = s;
            }
        return r;
    }
    Vec3 transformPoint(const Vec3& p) const {
        return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
                at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
                at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
    }

    // Scale, then rotate, then translate: how a transform places its object in its parent.
    static Mat4 trs(const Vec3& t, const Quat& q, const Vec3& s) {
        Vec3 ax = q * Vec3{1, 0, 0}, ay = q * Vec3{0, 1, 0}, az = q * Vec3{0, 0, 1};
        Mat4 r;
        r.m[0] = ax.x * s.x, r.m[1] = ax.y * s.x, r.m[2] = ax.z * s.x, r.m[3] = 0;
        r.m[4] = ay.x * s.y, r.m[5] = ay.y * s.y, r.m[6] = ay.z * s.y, r.m[7] = 0;
        r.m[8] = az.x * s.z, r.m[9] = az.y * s.z, r.m[10] = az.z * s.z, r.m[11] = 0;
        r.m[12] = t.x, r.m[13] = t.y, r.m[14] = t.z, r.m[15] = 1;
        return r;
    }
    // The scene's axes are left-handed (x right, y up, z forward); view space is OpenGL's, looking down -z.
    static Mat4 view(const Vec3& eye, const Quat& rotation) {
        Vec3 r = rotation * Vec3{1, 0, 0}, u = rotation * Vec3{0, 1, 0}, f = rotation * Vec3{0, 0, 1};
        Mat4 v;
        v.at(0, 0) = r.x, v.at(0, 1) = r.y, v.at(0, 2) = r.z, v.at(0, 3) = -r.dot(eye);
        v.at(1, 0) = u.x, v.at(1, 1) = u.y, v.at(1, 2) = u.z, v.at(1, 3) = -u.dot(eye);
        v.at(2, 0) = -f.x, v.at(2, 1) = -f.y, v.at(2, 2) = -f.z, v.at(2, 3) = f.dot(eye);
        return v;
    }
    // Vertical field of view in degrees; depth maps to -1..1.
    static Mat4 perspective(float fovYDeg, float aspect, float nearZ, float farZ) {
        float f = 1.0f / std::tan(fovYDeg * Quat::kDegToRad * 0.5f);
        Mat4 p;
        p.m[0] = f / aspect, p.m[5] = f;
        p.m[10] = (farZ + nearZ) / (nearZ - farZ), p.m[11] = -1;
        p.m[14] = 2 * farZ * nearZ / (nearZ - farZ), p.m[15] = 0;
        return p;
    }
    // Screen pixels, origin lower-left, to clip space.
    static Mat4 ortho(float width, float height) {
        Mat4 o;
        o.m[0] = 2.0f / width, o.m[5] = 2.0f / height, o.m[10] = -1;
        o.m[12] = -1, o.m[13] = -1;
        return o;
    }
};

}  // namespace pr
