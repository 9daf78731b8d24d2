// What the renderer draws over the 3D view each frame: every canvas's quads in order, then the overlay's.
#pragma once

#include <cstdint>
#include <vector>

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
    void build(const Input& input, const World& world, const OverlayLayer& overlay, float screenWidth,
               float screenHeight);
    const std::vector<UiQuad>& quads() const { return quads_; }
    // A fingerprint of the quads: two frames with the same one draw the same UI.
    std::uint64_t fingerprint() const;
    // The walk the quads came from; its objects are only good until the world next changes.
    const UiTree& tree() const { return tree_; }
    // The texts' layouts, kept between builds.
    const TextLayoutCache& textLayouts() const { return texts_; }

private:
    void addWidget(const UiWidget& w, const Button* hovered);
    void addOverlay(const OverlayItem& item, float screenWidth, float screenHeight);
    void addRect(const UiBox& box, const Color& color, const Texture* texture, float fill, bool cutAcross, bool cutUp);
    void addText(const std::string& text, float size, const UiBox& box, const std::string& alignment,
                 const Color& color);

    const Font* font_ = nullptr;
    UiTree tree_;
    std::vector<UiQuad> quads_;
    TextLayoutCache texts_;
};

}  // namespace pr
