// The GPU copies of textures, uploaded on first use and again whenever a texture's pixels change; the CPU copy of
// pixels that can be made again goes once uploaded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/gl/GlApi.h"

namespace pr {

class Texture;

class GlTextureCache {
public:
    // MIPMAPS: each texture gets a full chain (meshes seen from afar); without, one level filtered linearly (UI
    // pictures, drawn near their own size).
    explicit GlTextureCache(bool mipmaps = true) : mipmaps_(mipmaps) {}
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;
    // The texture object for TEX, current with its pixels; 0 when it has none.
    GLuint get(const Texture& tex);
    // Whether the GPU copy of TEX is current with its pixels.
    bool holds(const Texture& tex) const;
    // Bytes of picture pixels dropped after upload since the last call.
    std::size_t takeDroppedBytes();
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
    std::size_t dropped_ = 0;
    bool mipmaps_ = true;
};

}  // namespace pr
