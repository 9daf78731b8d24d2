// What the renderer draws over the 3D view each frame: every canvas's quads in order, then the overlay's.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/ChangeWatch.h"
#include "engine/render/Font.h"
#include "engine/ui/TextLayoutCache.h"
#include "engine/ui/UiQuad.h"
#include "engine/ui/UiTree.h"

namespace pr {

class Button;
class Input;
class OverlayLayer;
class World;
struct OverlayItem;

class UiDrawList {
public:
    // The font for texts; null draws no text.
    void setFont(const Font* font) { font_ = font; }

    // Rebuilds the quads from the world, the overlay, the pointer and the screen size in pixels; storage is reused.
    // When nothing it read last time has changed since (a moved pointer that hovers the same button is no change),
    // the last quads stand as they are and nothing is walked.
    void build(const Input& input, const World& world, const OverlayLayer& overlay, float screenWidth,
               float screenHeight);
    // Whether the last build made the quads anew (false: nothing had changed).
    bool rebuilt() const { return rebuilt_; }
    // How many values the next build checks before it may keep the quads (for benchmarks).
    std::size_t watchedCount() const { return reads_.size(); }
    const std::vector<UiQuad>& quads() const { return quads_; }
    // A fingerprint of the quads: two frames with the same one draw the same UI. Kept until the next rebuild.
    std::uint64_t fingerprint() const;
    // The walk the quads came from; its objects are only good until the world next changes.
    const UiTree& tree() const { return tree_; }
    // The texts' layouts, kept between builds.
    const TextLayoutCache& textLayouts() const { return texts_; }

private:
    // True when the last quads still stand: the same world, shape, overlay, screen and font, every value read
    // unchanged, and the same button under the pointer.
    bool stillStands(const Input& input, const World& world, const OverlayLayer& overlay, float screenWidth,
                     float screenHeight);
    // The clickable button under the pointer, unless the overlay covers it there; null without a pointer.
    const Button* hoveredButton(const Input& input, const OverlayLayer& overlay, float screenWidth,
                                float screenHeight) const;
    void notePointer(const Input& input);
    void addWidget(const UiWidget& w, const Button* hovered);
    void addOverlay(const OverlayItem& item, float screenWidth, float screenHeight);
    void addRect(const UiBox& box, const Color& color, const Texture* texture, float fill, bool cutAcross, bool cutUp);
    void addText(const std::string& text, float size, const UiBox& box, const std::string& alignment,
                 const Color& color);

    const Font* font_ = nullptr;
    UiTree tree_;
    std::vector<UiQuad> quads_;
    TextLayoutCache texts_;

    // What the last build read and from which world, shape, overlay, screen, font and pointer.
    ChangeWatch reads_;
    const World* world_ = nullptr;
    std::uint64_t shape_ = 0;
    const OverlayLayer* overlay_ = nullptr;
    float width_ = 0, height_ = 0;
    const Font* builtFont_ = nullptr;
    bool hadPointer_ = false;
    float pointerX_ = 0, pointerY_ = 0;
    const Button* hovered_ = nullptr;
    bool rebuilt_ = false;
    mutable bool fingerprinted_ = false;
    mutable std::uint64_t fingerprint_ = 0;
};

}  // namespace pr
