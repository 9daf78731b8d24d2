// One texture holding every UI picture in use, packed in shelves, so the whole UI draws in one or two calls: a
// software renderer pays far more per draw call than per pixel of small widgets.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/gl/GlApi.h"

namespace pr {

class Texture;

class GlUiAtlas {
public:
    static constexpr int kWidth = 2048;
    static constexpr int kHeight = 1024;
    // Pictures wider or taller than this keep a texture of their own.
    static constexpr int kLargest = 1024;

    struct Place {
        // Texture coordinates of the picture's texel centres at its corners, v = 0 at its top row.
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    };

    ~GlUiAtlas();
    // Where TEX lies in the atlas, placed (and uploaded) on first use or when its pixels changed; false when it is
    // too large or the atlas is full even after starting over.
    bool place(const Texture& tex, Place& out);
    GLuint texture() const { return id_; }
    // Starts the atlas over when the last frame found it full of pictures it had stopped using; call at the start of
    // each frame.
    void beginFrame();

private:
    struct Entry {
        Place place;
        std::uint64_t revision = 0;
        std::uint64_t usedFrame = 0;
    };
    bool pack(int w, int h, int& x, int& y);
    void reset();

    GLuint id_ = 0;
    std::unordered_map<const Texture*, Entry> entries_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    bool full_ = false;
    std::uint64_t frame_ = 0;
};

}  // namespace pr
