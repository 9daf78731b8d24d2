// A triangle mesh: vertex positions, triangle indices and the box that bounds them, in the mesh's own space.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/math/Vec3.h"

namespace pr {

struct AssetSource;

class Mesh : public Asset {
public:
    static constexpr const char* kKind = "mesh";
    const char* kind() const override { return kKind; }

    std::vector<Vec3> vertices;
    // Three per triangle, each below vertices.size().
    std::vector<std::uint32_t> indices;
    // The axis-aligned box around the vertices; colliders fit themselves to it.
    Vec3 boundsCenter{};
    Vec3 boundsSize{};

    // Sets the bounds from the vertices (a zero box at the origin when there are none).
    void computeBounds();

    // Reads a .json {"vertices": [[x, y, z], ...], "indices": [...]}. Throws ContentError.
    static std::shared_ptr<Mesh> load(const AssetSource& src);
    // The meshes made in code, "builtin/cube", "sphere", "cylinder", "quad", "capsule"; null for other names.
    static std::shared_ptr<Mesh> builtin(const std::string& name);
};

}  // namespace pr
