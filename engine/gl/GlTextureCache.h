// The GPU copies of textures, uploaded on first use and again whenever a texture's pixels change.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/gl/GlApi.h"

namespace pr {

class Texture;

class GlTextureCache {
public:
    ~GlTextureCache();
    // The texture object for TEX, current with its pixels; 0 when it has none.
    GLuint get(const Texture& tex);
    // Makes the pixels of TEXTURES that have none yet, several at once on worker threads, before they are uploaded.
    static void preparePixels(const std::vector<const Texture*>& textures);
    // Frees the copies of textures that were not asked for since the last sweep.
    void sweep();

private:
    struct Entry {
        GLuint id = 0;
        std::uint64_t revision = 0;
        bool used = true;
    };
    std::unordered_map<const Texture*, Entry> entries_;
};

}  // namespace pr
