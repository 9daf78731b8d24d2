// A freed mesh's address can be reused by a new one: the weak pointer tells the two apart.
#include "engine/gl/GlMeshCache.h"

#include "engine/render/Mesh.h"

namespace pr {

GlMeshCache::~GlMeshCache() {
    for (auto& [_, e] : entries_) release(e);
}

void GlMeshCache::release(Entry& e) {
    glDeleteVertexArrays(1, &e.vao);
    glDeleteBuffers(1, &e.vertices);
    glDeleteBuffers(1, &e.indices);
    e = Entry{};
}

const GlMeshCache::Entry& GlMeshCache::get(const std::shared_ptr<Mesh>& mesh, GLuint instanceBuffer) {
    auto it = entries_.find(mesh.get());
    if (it != entries_.end()) {
        if (it->second.mesh.lock() == mesh) return it->second;
        release(it->second);
        entries_.erase(it);
    }
    Entry e;
    e.mesh = mesh;
    e.indexCount = static_cast<GLsizei>(mesh->indices.size());
    glGenVertexArrays(1, &e.vao);
    glBindVertexArray(e.vao);
    glGenBuffers(1, &e.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, e.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(Vec3)),
                 mesh->vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3), nullptr);
    glGenBuffers(1, &e.indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)),
                 mesh->indices.data(), GL_STATIC_DRAW);
    // The instance attributes are pointed at their batch's slice of the buffer before each draw.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    for (GLuint a = 1; a <= 6; ++a) {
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
