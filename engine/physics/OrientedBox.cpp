// The separating axis test follows the usual box-box form: both boxes' face axes, then the nine edge crosses.
#include "engine/physics/OrientedBox.h"

#include <cmath>

namespace pr {

namespace {
float comp(const Vec3& v, int i) {
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}
// Edge pairs closer to parallel than this have no usable cross axis; the face axes already decide them.
constexpr float kParallel = 1.0f - 1e-6f;
}  // namespace

// A mirrored scale can make size negative; fabs keeps the half sizes usable as reaches in extent()
// and overlaps(), so a size of (-2, 4, 1) gives halves (1, 2, 0.5).
OrientedBox OrientedBox::make(const Vec3& center, const Quat& rotation, const Vec3& size) {
    OrientedBox b;
    b.center = center;
    b.axis[0] = rotation * Vec3{1, 0, 0};
    b.axis[1] = rotation * Vec3{0, 1, 0};
    b.axis[2] = rotation * Vec3{0, 0, 1};
    b.half = {std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f};
    return b;
}

Aabb OrientedBox::bounds() const {
    const Vec3 ext = extent();
    return {center - ext, center + ext};
}

// Each world axis sums how far the three half edges reach along it, signs dropped so the farthest
// corner counts: a unit cube turned 45 degrees about z reaches 0.707 in x and y, 0.5 in z.
Vec3 OrientedBox::extent() const {
    Vec3 ext;
    const Vec3 h = half;
    ext.x = std::fabs(axis[0].x) * h.x + std::fabs(axis[1].x) * h.y + std::fabs(axis[2].x) * h.z;
    ext.y = std::fabs(axis[0].y) * h.x + std::fabs(axis[1].y) * h.y + std::fabs(axis[2].y) * h.z;
    ext.z = std::fabs(axis[0].z) * h.x + std::fabs(axis[1].z) * h.y + std::fabs(axis[2].z) * h.z;
    return ext;
}

bool OrientedBox::overlaps(const OrientedBox& o) const {
    float r[3][3]{}, absR[3][3]{}, ea[3]{}, eb[3]{}, t[3]{};
    const Vec3 d = o.center - center;
    for (int i = 0; i < 3; ++i) {
        ea[i] = comp(half, i);
        eb[i] = comp(o.half, i);
        // The offset between the centres, in this box's frame.
        t[i] = d.dot(axis[i]);
        for (int j = 0; j < 3; ++j) {
            // Row i, column j is the cosine between this box's axis i and the other's axis j, so
            // later tests need no world vectors.
            r[i][j] = axis[i].dot(o.axis[j]);
            absR[i][j] = std::fabs(r[i][j]);
        }
    }
    for (int i = 0; i < 3; ++i) {
        float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::fabs(t[i]) > ea[i] + rb) return false;
    }
    // Column j of r turns the offset onto the other box's axis j.
    for (int j = 0; j < 3; ++j) {
        float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        float dist = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::fabs(dist) > ra + eb[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            if (absR[i][j] > kParallel) continue;
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // The cross axis is perpendicular to both edges, so axes i and j add no reach. It is
            // not normalized: its length scales dist, ra and rb alike.
            float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            float dist = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::fabs(dist) > ra + rb) return false;
        }
    }
    // A NaN offset fails every comparison and would end here as an overlap; PhysicsWorld::detect
    // drops non-finite shapes first.
    return true;
}

}  // namespace pr
