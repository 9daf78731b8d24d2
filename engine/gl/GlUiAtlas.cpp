// Shelf packing: pictures go left to right along a shelf as tall as its tallest; a full atlas starts over.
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
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
}

void GlUiAtlas::beginFrame() {
    if (!id_ || full_) reset();
}

bool GlUiAtlas::pack(int w, int h, int& x, int& y) {
    if (shelfX_ + w > kSize) {
        shelfY_ += shelfHeight_ + kGap;
        shelfX_ = shelfHeight_ = 0;
    }
    if (shelfY_ + h > kSize) return false;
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
        out = it->second.place;
        return true;
    }
    const int w = tex.width, h = tex.height;
    if (w <= 0 || h <= 0 || w > kLargest || h > kLargest) return false;
    const auto& px = tex.pixels();
    if (px.size() < static_cast<std::size_t>(w) * h * 4) return false;
    int x = 0, y = 0;
    if (!pack(w, h, x, y)) {
        // Drawn from its own texture this frame; the atlas starts over with the next.
        full_ = true;
        return false;
    }
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    const float s = 1.0f / kSize;
    Entry e;
    e.revision = tex.revision();
    e.place = {(x + 0.5f) * s, (y + 0.5f) * s, (x + w - 0.5f) * s, (y + h - 0.5f) * s};
    entries_[&tex] = e;
    out = e.place;
    return true;
}

}  // namespace pr
