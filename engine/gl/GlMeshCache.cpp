// A freed mesh's address can be reused by a new one: the weak pointer tells the two apart.
#include "engine/gl/GlMeshCache.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/render/SceneDrawList.h"
#include "engine/shared/Mesh.h"

namespace pr {

// Builds the GL buffers for a mesh on its first request and returns the same entry while that mesh
// lives. Entries are keyed by raw address, and the weak pointer in each decides whether the
// address still means the same mesh. An Entry does not free its GL objects itself, so the
// destructor, get and sweep all pass through release first, which needs the GL context to be
// current.
GlMeshCache::~GlMeshCache() {
    for (auto& [_, e] : entries_) release(e);
}

// GL ignores the name 0 when deleting, and the reset leaves only zeros behind, so releasing an
// entry twice does no harm.
void GlMeshCache::release(Entry& e) {
    glDeleteVertexArrays(1, &e.vao);
    glDeleteBuffers(1, &e.vertices);
    glDeleteBuffers(1, &e.elements);
    glDeleteBuffers(1, &e.instances);
    e = Entry{};
}

const GlMeshCache::Entry& GlMeshCache::get(const std::shared_ptr<Mesh>& mesh) {
    auto it = entries_.find(mesh.get());
    if (it != entries_.end()) {
        // A dead mesh locks to null and so never equals the new one at its address; the stale
        // buffers are then freed and built afresh below.
        if (it->second.mesh.lock() == mesh) return it->second;
        release(it->second);
        entries_.erase(it);
    }
    Entry e;
    e.mesh = mesh;
    // Every triangle is lit by its face normal (the low-poly look, lit per vertex); a corner is shared only by
    // triangles with the same normal there, so a flat quad is four corners and the vertex work is done once each.
    std::vector<float> corners;
    std::vector<std::uint32_t> order;
    order.reserve(mesh->indices.size());
    std::map<std::array<float, 6>, std::uint32_t> seen;
    const auto& v = mesh->vertices;
    // Leftover indices that do not fill a triangle are ignored: with 7 indices, t takes 0 and 3
    // only.
    for (std::size_t t = 0; t + 2 < mesh->indices.size(); t += 3) {
        const Vec3 &a = v[mesh->indices[t]], &b = v[mesh->indices[t + 1]], &c = v[mesh->indices[t + 2]];
        Vec3 n = (b - a).cross(c - a).normalized();
        // Normals a rounding apart count as one, so coplanar triangles share.
        auto q = [](float f) { return std::round(f * 4096.0f) / 4096.0f; };
        for (const Vec3* p : {&a, &b, &c}) {
            // Positions must match exactly, normals only to 1/4096: 0.70710 and 0.70715 both round
            // to 2896/4096. The corner stores the unrounded normal of the first triangle that
            // needed it.
            std::array<float, 6> key{p->x, p->y, p->z, q(n.x), q(n.y), q(n.z)};
            // Six floats make a corner, so size / 6 is the next free index; emplace keeps the old
            // index when the key is known. A flat quad gives 4 corners and 6 indices.
            auto [found, added] = seen.emplace(key, static_cast<std::uint32_t>(corners.size() / 6));
            if (added) corners.insert(corners.end(), {p->x, p->y, p->z, n.x, n.y, n.z});
            order.push_back(found->second);
        }
    }
    e.indexCount = static_cast<GLsizei>(order.size());
    glGenVertexArrays(1, &e.vao);
    glBindVertexArray(e.vao);
    glGenBuffers(1, &e.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, e.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(float)), corners.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(7);
    glVertexAttribPointer(7, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glGenBuffers(1, &e.elements);
    // The vertex array records this binding, so it must still be bound here.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.elements);
    // At 65535 corners the highest index is 65534, so shorts never contain 0xffff, which WebGL 2
    // reads as a primitive restart.
    if (corners.size() / 6 <= 0xffff) {
        std::vector<std::uint16_t> shorts(order.begin(), order.end());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(shorts.size() * sizeof(std::uint16_t)),
                     shorts.data(), GL_STATIC_DRAW);
        e.indexType = GL_UNSIGNED_SHORT;
    } else {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(order.size() * sizeof(std::uint32_t)),
                     order.data(), GL_STATIC_DRAW);
        e.indexType = GL_UNSIGNED_INT;
    }
    glGenBuffers(1, &e.instances);
    // Attribute pointers capture the buffer bound when they are set: 0 and 7 keep the corners,
    // those below read instances.
    glBindBuffer(GL_ARRAY_BUFFER, e.instances);
    const GLsizei stride = sizeof(MeshInstance);
    auto at = [](std::size_t bytes) { return reinterpret_cast<const void*>(bytes); };
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(1 + c, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshInstance, model) + c * 16));
    glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshInstance, color)));
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshInstance, emission)));
    // Columns of three floats sit 16 bytes apart, so the last four bytes of each are skipped.
    for (GLuint c = 0; c < 3; ++c)
        glVertexAttribPointer(8 + c, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshInstance, normal) + c * 16));
    for (GLuint a : {1u, 2u, 3u, 4u, 5u, 6u, 8u, 9u, 10u}) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    // References into an unordered_map survive rehashing, so this one holds until its entry is
    // erased.
    return entries_.emplace(mesh.get(), e).first->second;
}

void GlMeshCache::sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.mesh.expired()) {
            release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace pr
