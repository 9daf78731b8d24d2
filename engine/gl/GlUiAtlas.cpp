// Shelf packing: pictures go left to right along a shelf as tall as its tallest; a full atlas starts over when it
// holds pictures no longer in use.
#include "engine/gl/GlUiAtlas.h"

#include "engine/render/Texture.h"

namespace pr {

namespace {
// Transparent texels between pictures, so filtering never reaches a neighbour.
constexpr int kGap = 2;
}  // namespace

GlUiAtlas::~GlUiAtlas() {
    if (id_) glDeleteTextures(1, &id_);
}

void GlUiAtlas::reset() {
    entries_.clear();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    full_ = false;
    if (!id_) {
        glGenTextures(1, &id_);
        glBindTexture(GL_TEXTURE_2D, id_);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glBindTexture(GL_TEXTURE_2D, id_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
}

void GlUiAtlas::beginFrame() {
    ++frame_;
    if (!id_ || full_) reset();
}

bool GlUiAtlas::pack(int w, int h, int& x, int& y) {
    if (shelfX_ + w > kWidth) {
        shelfY_ += shelfHeight_ + kGap;
        shelfX_ = shelfHeight_ = 0;
    }
    if (shelfY_ + h > kHeight) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + kGap;
    if (h > shelfHeight_) shelfHeight_ = h;
    return true;
}

bool GlUiAtlas::place(const Texture& tex, Place& out) {
    if (!id_) reset();
    auto it = entries_.find(&tex);
    if (it != entries_.end() && it->second.revision == tex.revision()) {
        it->second.usedFrame = frame_;
        out = it->second.place;
        return true;
    }
    const int w = tex.width, h = tex.height;
    if (w <= 0 || h <= 0 || w > kLargest || h > kLargest) return false;
    const auto& px = tex.pixels();
    if (px.size() < static_cast<std::size_t>(w) * h * 4) return false;
    int x = 0, y = 0;
    if (!pack(w, h, x, y)) {
        // Drawn from its own texture this frame; the atlas starts over with the next only if it holds pictures this
        // frame did not use, so a screen whose pictures cannot all fit does not repack every frame.
        for (const auto& [_, e] : entries_)
            if (e.usedFrame != frame_) full_ = true;
        return false;
    }
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    const float sx = 1.0f / kWidth, sy = 1.0f / kHeight;
    Entry e;
    e.revision = tex.revision();
    e.usedFrame = frame_;
    e.place = {(x + 0.5f) * sx, (y + 0.5f) * sy, (x + w - 0.5f) * sx, (y + h - 0.5f) * sy};
    entries_[&tex] = e;
    out = e.place;
    return true;
}

}  // namespace pr
