// The built-in meshes, generated in code; triangles are wound so that cross(b - a, c - a) faces outward.
#pragma once

#include <memory>

#include "engine/math/Vec3.h"

namespace pr {

class Mesh;

class MeshShapes {
public:
    // Side 1, centred on the origin.
    static std::shared_ptr<Mesh> cube();
    // Radius 0.5.
    static std::shared_ptr<Mesh> sphere();
    // Radius 0.5, height 2 along y.
    static std::shared_ptr<Mesh> cylinder();
    // The cylinder's outline seen from either end at half its triangles: a flat cap below, a cone above.
    static std::shared_ptr<Mesh> disc();
    // The twelve edges of a box of half-size HALF, as bars BAR thick, in one mesh (an outline drawn as one instance).
    static std::shared_ptr<Mesh> boxFrame(Vec3 half, float bar);
    // 1 x 1 in the XY plane, its front towards -z.
    static std::shared_ptr<Mesh> quad();
    // Radius 0.5, height 2 along y including the rounded ends.
    static std::shared_ptr<Mesh> capsule();
};

}  // namespace pr
