// Mesh files are checked whole: every index must name a vertex and triangles must be complete.
#include "engine/shared/Mesh.h"

#include <algorithm>
#include <utility>

#include "engine/scene/AssetStore.h"
#include "engine/shared/AssetJson.h"
#include "engine/shared/MeshShapes.h"

namespace pr {

// Builds meshes from a JSON file or from a named generator in MeshShapes; both paths end in
// computeBounds, so the box matches the vertices handed out. The box is a snapshot: code that
// edits vertices later must call computeBounds again. Bad JSON content throws, while an unknown
// builtin name gives null.
void Mesh::computeBounds() {
    if (vertices.empty()) {
        boundsCenter = boundsSize = Vec3{};
        return;
    }
    // Starting from a real vertex keeps the origin out of the box: x values 2 and 6 give centre 4
    // and size 4, where a start at zero would give 3 and 6.
    Vec3 lo = vertices.front(), hi = vertices.front();
    for (const Vec3& v : vertices) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    boundsCenter = (lo + hi) * 0.5f;
    boundsSize = hi - lo;
}

std::shared_ptr<Mesh> Mesh::load(const AssetSource& src) {
    AssetJson in(src);
    in.allowOnly({"vertices", "indices"});
    const auto& verts = in.require("vertices");
    if (!verts.is_array() || verts.empty()) in.fail("vertices", "expected a non-empty list of [x, y, z]");
    const auto& idx = in.require("indices");
    if (!idx.is_array() || idx.empty() || idx.size() % 3 != 0)
        in.fail("indices", "expected a list of vertex numbers, three per triangle");
    auto m = std::make_shared<Mesh>();
    m->vertices.reserve(verts.size());
    // Vertices are read before indices because their final count is the limit each index is
    // checked against.
    for (std::size_t i = 0; i < verts.size(); ++i)
        m->vertices.push_back(in.vec3(verts[i], "vertices[" + std::to_string(i) + "]"));
    m->indices.reserve(idx.size());
    for (std::size_t i = 0; i < idx.size(); ++i) {
        const auto& j = idx[i];
        // The type test comes first, as get would cut 1.5 down to 1. An unsigned value too big for
        // int64 turns negative here and is refused too.
        if (!j.is_number_integer() || j.get<std::int64_t>() < 0 ||
            j.get<std::int64_t>() >= static_cast<std::int64_t>(m->vertices.size()))
            in.fail("indices[" + std::to_string(i) + "]",
                    "expected a vertex number 0.." + std::to_string(m->vertices.size() - 1));
        m->indices.push_back(static_cast<std::uint32_t>(j.get<std::int64_t>()));
    }
    m->computeBounds();
    return m;
}

std::shared_ptr<Mesh> Mesh::builtin(const std::string& name) {
    static const std::pair<const char*, std::shared_ptr<Mesh> (*)()> kShapes[] = {
        {"builtin/cube", &MeshShapes::cube},         {"builtin/sphere", &MeshShapes::sphere},
        {"builtin/cylinder", &MeshShapes::cylinder}, {"builtin/disc", &MeshShapes::disc},
        {"builtin/quad", &MeshShapes::quad},         {"builtin/capsule", &MeshShapes::capsule}};
    for (const auto& [shapeName, make] : kShapes)
        if (name == shapeName) {
            // Each call generates a new mesh, so callers never share one.
            std::shared_ptr<Mesh> m = make();
            m->computeBounds();
            return m;
        }
    return nullptr;
}

}  // namespace pr
