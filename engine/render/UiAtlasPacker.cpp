// Growing doubles the shorter side (the width first), so the atlas stays near square until it reaches its limit; past
// kStepUpFrom the width grows by half that, so a screen a little over a square does not pay for two.
// Starting over may also shrink it, when the pictures in use need less room than before.
#include "engine/render/UiAtlasPacker.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "engine/render/Texture.h"

namespace pr {

namespace {
// Transparent texels between pictures, so filtering never reaches a neighbour.
constexpr int kGap = 2;

bool fitsAtAll(const Texture& t) {
    return t.paintWidth() > 0 && t.paintHeight() > 0 && t.paintWidth() <= UiAtlasPacker::kLargest &&
           t.paintHeight() <= UiAtlasPacker::kLargest &&
           static_cast<long>(t.paintWidth()) * t.paintHeight() < UiAtlasPacker::kLargestArea;
}
}  // namespace

bool UiAtlasPacker::Shelves::pack(int w, int h, int atlasW, int atlasH, int& outX, int& outY) {
    if (w > atlasW) return false;
    if (x + w > atlasW) {
        y += height + kGap;
        x = height = 0;
    }
    if (y + h > atlasH) return false;
    outX = x;
    outY = y;
    x += w + kGap;
    if (h > height) height = h;
    return true;
}

void UiAtlasPacker::start(int w, int h) {
    entries_.clear();
    shelves_ = {};
    full_ = false;
    width_ = w;
    height_ = h;
    if (onStart) onStart(w, h);
}

bool UiAtlasPacker::holds(const Texture& tex) const {
    auto it = entries_.find(&tex);
    return it != entries_.end() && it->second.revision == tex.revision();
}

bool UiAtlasPacker::fits(const std::vector<const Texture*>& pictures, bool fromEmpty) const {
    Shelves s = fromEmpty ? Shelves{} : shelves_;
    for (const Texture* t : pictures) {
        int x = 0, y = 0;
        if (!s.pack(t->paintWidth(), t->paintHeight(), width_, height_, x, y)) return false;
    }
    return true;
}

std::vector<const Texture*> UiAtlasPacker::tallestFirst(const std::vector<const Texture*>& pictures, bool all) const {
    std::vector<const Texture*> out;
    std::unordered_set<const Texture*> seen;
    for (const Texture* t : pictures)
        if (t && fitsAtAll(*t) && (all || !holds(*t)) && seen.insert(t).second) out.push_back(t);
    std::stable_sort(out.begin(), out.end(),
                     [](const Texture* a, const Texture* b) { return a->paintHeight() > b->paintHeight(); });
    return out;
}

void UiAtlasPacker::sizeFor(const std::vector<const Texture*>& pictures) {
    width_ = kStartWidth, height_ = kStartHeight;
    while (!fits(pictures, true) && (width_ < kMaxWidth || height_ < kMaxHeight)) {
        if ((width_ <= height_ || height_ >= kMaxHeight) && width_ < kMaxWidth)
            width_ = std::min(kMaxWidth, width_ >= kStepUpFrom ? width_ + kStepUpFrom / 2 : width_ * 2);
        else
            height_ *= 2;
    }
}

void UiAtlasPacker::beginFrame(const std::vector<const Texture*>& pictures, const Prepare& prepare) {
    ++frame_;
    for (const Texture* t : pictures)
        if (t && holds(*t)) entries_[t].usedFrame = frame_;
    bool unused = false, stale = false;
    for (const auto& [_, e] : entries_) {
        unused = unused || e.usedFrame != frame_;
        stale = stale || frame_ - e.usedFrame > kIdleFrames;
    }
    // New pictures go in tallest first, which packs shelves far tighter than the order they are drawn in.
    std::vector<const Texture*> fresh = tallestFirst(pictures, false);
    bool restart = width_ == 0 || full_;
    const int w = width_, h = height_;
    const bool freshFits = restart || fits(fresh, false);
    if (!restart && (stale || !freshFits)) {
        const std::vector<const Texture*> all = tallestFirst(pictures, true);
        sizeFor(all);
        // Starting over helps when it makes room: this frame's pictures all fit, or some in the atlas are not in use.
        // Pictures long out of use (the last screen's) give their room back when this one needs a smaller atlas.
        restart = (!freshFits && (fits(all, true) || unused)) || (stale && width_ * height_ < w * h);
        width_ = w, height_ = h;
    }
    if (restart) {
        // Starting over at the smallest size that holds this frame's pictures drops those no longer in use.
        fresh = tallestFirst(pictures, true);
        sizeFor(fresh);
        start(width_, height_);
    }
    Place unusedPlace;
    for (std::size_t first = 0; first < fresh.size(); first += kPrepareGroup) {
        const auto from = fresh.begin() + static_cast<std::ptrdiff_t>(first);
        const std::vector<const Texture*> group(
            from, from + static_cast<std::ptrdiff_t>(std::min(kPrepareGroup, fresh.size() - first)));
        if (prepare) prepare(group);
        for (const Texture* t : group) place(*t, unusedPlace);
    }
}

bool UiAtlasPacker::place(const Texture& tex, Place& out) {
    if (width_ == 0) start(kStartWidth, kStartHeight);
    auto it = entries_.find(&tex);
    if (it != entries_.end() && it->second.revision == tex.revision()) {
        it->second.usedFrame = frame_;
        out = it->second.place;
        return true;
    }
    if (!fitsAtAll(tex)) return false;
    const int w = tex.paintWidth(), h = tex.paintHeight();
    int x = 0, y = 0;
    if (!shelves_.pack(w, h, width_, height_, x, y)) {
        // Drawn from its own texture this frame; the atlas starts over with the next only if it holds pictures this
        // frame did not use, so a screen whose pictures cannot all fit does not repack every frame.
        for (const auto& [_, e] : entries_)
            if (e.usedFrame != frame_) full_ = true;
        return false;
    }
    const auto& px = tex.pixels();
    if (px.size() < static_cast<std::size_t>(w) * h * 4) return false;
    if (onUpload) onUpload(px, x, y, w, h);
    dropped_ += tex.dropPixels();
    const float sx = 1.0f / static_cast<float>(width_), sy = 1.0f / static_cast<float>(height_);
    Entry e;
    e.revision = tex.revision();
    e.usedFrame = frame_;
    e.place = {(static_cast<float>(x) + 0.5f) * sx, (static_cast<float>(y) + 0.5f) * sy,
               (static_cast<float>(x + w) - 0.5f) * sx, (static_cast<float>(y + h) - 0.5f) * sy};
    entries_[&tex] = e;
    out = e.place;
    return true;
}

std::size_t UiAtlasPacker::takeDroppedBytes() {
    return std::exchange(dropped_, 0);
}

}  // namespace pr
