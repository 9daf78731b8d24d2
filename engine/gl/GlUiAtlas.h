// One texture holding every UI picture in use, packed in shelves, so the whole UI draws in one or two calls: a
// software renderer pays far more per draw call than per pixel of small widgets.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/gl/GlApi.h"
#include "engine/gl/GlTextureCache.h"
#include "engine/render/UiAtlasPacker.h"

namespace pr {

class Texture;

class GlUiAtlas {
public:
    using Place = UiAtlasPacker::Place;

    GlUiAtlas();
    ~GlUiAtlas();
    GlUiAtlas(const GlUiAtlas&) = delete;
    GlUiAtlas& operator=(const GlUiAtlas&) = delete;

    // Where TEX lies in the atlas, placed (and uploaded) on first use or when its pixels changed; false when it is
    // too large or the atlas is full even after starting over.
    bool place(const Texture& tex, Place& out) { return packer_.place(tex, out); }
    GLuint texture() const { return id_; }
    // Grows or starts the atlas over when this frame's PICTURES would not fit, and uploads those it lacks, their
    // pixels made together; call at the start of each frame.
    void beginFrame(const std::vector<const Texture*>& pictures) {
        packer_.beginFrame(pictures, &GlTextureCache::preparePixels);
    }
    // Whether TEX is in the atlas with its current pixels.
    bool holds(const Texture& tex) const { return packer_.holds(tex); }
    int width() const { return packer_.width(); }
    int height() const { return packer_.height(); }
    std::size_t takeDroppedBytes() { return packer_.takeDroppedBytes(); }

private:
    GLuint id_ = 0;
    UiAtlasPacker packer_;
};

}  // namespace pr
