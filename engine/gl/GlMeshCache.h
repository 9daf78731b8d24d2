// The GPU copies of meshes: one vertex array each, kept while the mesh lives and dropped once it is gone.
#pragma once

#include <memory>
#include <unordered_map>

#include "engine/gl/GlApi.h"

namespace pr {

class Mesh;

class GlMeshCache {
public:
    struct Entry {
        std::weak_ptr<Mesh> mesh;
        GLuint vao = 0, vertices = 0, elements = 0;
        // This mesh's instances, uploaded before each of its draws; its attributes point at the start for good.
        GLuint instances = 0;
        // Three per triangle, into corners shared by the triangles of one flat face.
        GLsizei indexCount = 0;
        GLenum indexType = GL_UNSIGNED_SHORT;
    };

    ~GlMeshCache();
    // The mesh's vertex array, made on first use; its instance attributes (1..6, 8..10) read its own instance buffer.
    const Entry& get(const std::shared_ptr<Mesh>& mesh);
    // Frees the copies of meshes that no longer exist.
    void sweep();

private:
    static void release(Entry& e);
    std::unordered_map<const Mesh*, Entry> entries_;
};

}  // namespace pr
