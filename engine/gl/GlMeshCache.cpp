// A freed mesh's address can be reused by a new one: the weak pointer tells the two apart.
#include "engine/gl/GlMeshCache.h"

#include <cstddef>
#include <vector>

#include "engine/render/SceneDrawList.h"
#include "engine/shared/Mesh.h"

namespace pr {

GlMeshCache::~GlMeshCache() {
    for (auto& [_, e] : entries_) release(e);
}

void GlMeshCache::release(Entry& e) {
    glDeleteVertexArrays(1, &e.vao);
    glDeleteBuffers(1, &e.vertices);
    glDeleteBuffers(1, &e.instances);
    e = Entry{};
}

const GlMeshCache::Entry& GlMeshCache::get(const std::shared_ptr<Mesh>& mesh) {
    auto it = entries_.find(mesh.get());
    if (it != entries_.end()) {
        if (it->second.mesh.lock() == mesh) return it->second;
        release(it->second);
        entries_.erase(it);
    }
    Entry e;
    e.mesh = mesh;
    // Every triangle gets its own three corners and its face normal: the low-poly look, lit per vertex.
    std::vector<float> corners;
    corners.reserve(mesh->indices.size() * 6);
    const auto& v = mesh->vertices;
    for (std::size_t t = 0; t + 2 < mesh->indices.size(); t += 3) {
        const Vec3 &a = v[mesh->indices[t]], &b = v[mesh->indices[t + 1]], &c = v[mesh->indices[t + 2]];
        Vec3 n = (b - a).cross(c - a).normalized();
        for (const Vec3* p : {&a, &b, &c}) corners.insert(corners.end(), {p->x, p->y, p->z, n.x, n.y, n.z});
    }
    e.vertexCount = static_cast<GLsizei>(corners.size() / 6);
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
    glGenBuffers(1, &e.instances);
    glBindBuffer(GL_ARRAY_BUFFER, e.instances);
    const GLsizei stride = sizeof(MeshInstance);
    auto at = [](std::size_t bytes) { return reinterpret_cast<const void*>(bytes); };
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(1 + c, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshInstance, model) + c * 16));
    glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshInstance, color)));
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshInstance, emission)));
    for (GLuint c = 0; c < 3; ++c)
        glVertexAttribPointer(8 + c, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshInstance, normal) + c * 16));
    for (GLuint a : {1u, 2u, 3u, 4u, 5u, 6u, 8u, 9u, 10u}) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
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
