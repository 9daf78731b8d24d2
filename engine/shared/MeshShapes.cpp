// Round shapes are turned from a profile around the y axis, so they share one generator.
#include "engine/shared/MeshShapes.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/shared/Mesh.h"

namespace pr {

namespace {
// Multiples of four, so the shapes reach exactly their radius on x and z and the bounds are exact. Round shapes
// (trees, bushes, lamps, people) are many in a scene and lit flat, so they take fewer faces than the few cylinders.
constexpr int kSegments = 24;
constexpr int kRoundSegments = 16;
constexpr int kSphereBands = 8;
constexpr int kCapBands = 4;
constexpr float kPi = 3.14159265358979323846f;

void addFace(Mesh& m, Vec3 normal, Vec3 u, Vec3 v, float half) {
    auto base = static_cast<std::uint32_t>(m.vertices.size());
    Vec3 c = normal * half;
    u = u * half;
    v = v * half;
    m.vertices.insert(m.vertices.end(), {c - u - v, c + u - v, c + u + v, c - u + v});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Turns PROFILE, (radius, y) points from bottom to top, around the y axis; a zero radius is one vertex.
std::shared_ptr<Mesh> lathe(const std::vector<std::pair<float, float>>& profile, int segments = kSegments) {
    auto m = std::make_shared<Mesh>();
    std::vector<std::pair<std::uint32_t, bool>> rings;  // first vertex, and whether it is a single point
    for (auto [r, y] : profile) {
        auto first = static_cast<std::uint32_t>(m->vertices.size());
        bool point = r == 0.0f;
        rings.push_back({first, point});
        if (point) {
            m->vertices.push_back({0, y, 0});
            continue;
        }
        for (int s = 0; s < segments; ++s) {
            float a = 2.0f * kPi * static_cast<float>(s) / segments;
            // Exact zeros at the quarter turns keep the box exact.
            float cs = s * 4 % segments == 0 ? std::round(std::cos(a)) : std::cos(a);
            float sn = s * 4 % segments == 0 ? std::round(std::sin(a)) : std::sin(a);
            m->vertices.push_back({r * cs, y, r * sn});
        }
    }
    for (std::size_t i = 0; i + 1 < rings.size(); ++i) {
        auto [lo, loPoint] = rings[i];
        auto [hi, hiPoint] = rings[i + 1];
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            std::uint32_t n = (s + 1) % static_cast<std::uint32_t>(segments);
            std::uint32_t a = loPoint ? lo : lo + s, b = loPoint ? lo : lo + n;
            std::uint32_t c = hiPoint ? hi : hi + n, d = hiPoint ? hi : hi + s;
            if (!loPoint) m->indices.insert(m->indices.end(), {a, c, b});
            if (!hiPoint) m->indices.insert(m->indices.end(), {a, d, c});
        }
    }
    return m;
}

// Two quarter circles of RADIUS, bottom pole to top pole, around centres at LOWY and HIGHY.
std::vector<std::pair<float, float>> roundProfile(float radius, float lowY, float highY, int bandsPerCap) {
    std::vector<std::pair<float, float>> p;
    for (int i = 0; i <= bandsPerCap; ++i) {
        float a = -kPi / 2 + kPi / 2 * static_cast<float>(i) / bandsPerCap;
        p.push_back({i == 0 ? 0.0f : radius * std::cos(a), lowY + radius * std::sin(a)});
    }
    // The equator ring is shared when both caps have the same centre.
    for (int i = lowY == highY ? 1 : 0; i <= bandsPerCap; ++i) {
        float a = kPi / 2 * static_cast<float>(i) / bandsPerCap;
        p.push_back({i == bandsPerCap ? 0.0f : radius * std::cos(a), highY + radius * std::sin(a)});
    }
    p.front().second = lowY - radius;
    p.back().second = highY + radius;
    return p;
}
}  // namespace

std::shared_ptr<Mesh> MeshShapes::cube() {
    auto m = std::make_shared<Mesh>();
    const Vec3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
    addFace(*m, x, y, z, 0.5f);
    addFace(*m, -x, z, y, 0.5f);
    addFace(*m, y, z, x, 0.5f);
    addFace(*m, -y, x, z, 0.5f);
    addFace(*m, z, x, y, 0.5f);
    addFace(*m, -z, y, x, 0.5f);
    return m;
}

std::shared_ptr<Mesh> MeshShapes::sphere() {
    return lathe(roundProfile(0.5f, 0.0f, 0.0f, kSphereBands / 2), kRoundSegments);
}

std::shared_ptr<Mesh> MeshShapes::cylinder() {
    return lathe({{0.0f, -1.0f}, {0.5f, -1.0f}, {0.5f, 1.0f}, {0.0f, 1.0f}});
}

std::shared_ptr<Mesh> MeshShapes::disc() {
    return lathe({{0.0f, -1.0f}, {0.5f, -1.0f}, {0.0f, 1.0f}});
}

std::shared_ptr<Mesh> MeshShapes::boxFrame(Vec3 half, float bar) {
    auto m = std::make_shared<Mesh>();
    const std::shared_ptr<Mesh> unit = cube();
    const float s[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (int axis = 0; axis < 3; ++axis)
        for (const auto& corner : s) {
            // A bar along AXIS at one of the four corners across it, its ends meeting the bars across.
            Vec3 centre, size;
            if (axis == 0) centre = {0, corner[0] * half.y, corner[1] * half.z}, size = {2 * half.x + bar, bar, bar};
            if (axis == 1) centre = {corner[0] * half.x, 0, corner[1] * half.z}, size = {bar, 2 * half.y + bar, bar};
            if (axis == 2) centre = {corner[0] * half.x, corner[1] * half.y, 0}, size = {bar, bar, 2 * half.z + bar};
            const auto base = static_cast<std::uint32_t>(m->vertices.size());
            for (const Vec3& v : unit->vertices)
                m->vertices.push_back({centre.x + v.x * size.x, centre.y + v.y * size.y, centre.z + v.z * size.z});
            for (std::uint32_t i : unit->indices) m->indices.push_back(base + i);
        }
    m->computeBounds();
    return m;
}

std::shared_ptr<Mesh> MeshShapes::quad() {
    auto m = std::make_shared<Mesh>();
    addFace(*m, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}, 0.5f);
    // The face helper pushes the face out along its normal; a quad sits on its plane.
    for (Vec3& v : m->vertices) v.z = 0.0f;
    return m;
}

std::shared_ptr<Mesh> MeshShapes::capsule() {
    return lathe(roundProfile(0.5f, -0.5f, 0.5f, kCapBands), kRoundSegments);
}

}  // namespace pr
