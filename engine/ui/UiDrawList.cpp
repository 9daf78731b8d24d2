// Quads follow the walk's draw order; within an object, its images and texts go in component order.
#include "engine/ui/UiDrawList.h"

#include "engine/render/LookHash.h"
#include "engine/render/Texture.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClampUnit.h"
#include "engine/ui/Image.h"
#include "engine/ui/OverlayLayer.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiKind.h"

namespace pr {

namespace {
// How a button's image shows that it is under the pointer, held, or cannot be clicked.
constexpr float kHoverTowardsWhite = 0.15f;
constexpr float kPressedShade = 0.75f;
constexpr float kUnclickableAlpha = 0.5f;

// A NaN channel becomes 0, so a colour with NaN alpha is dropped by the alpha tests in addRect and
// addText.
Color clamped(const Color& c) {
    return {clampUnit(c.r), clampUnit(c.g), clampUnit(c.b), clampUnit(c.a)};
}

// The order of the tests is the priority: unclickable beats held, and held beats hovered. The
// hover step assumes channels in 0..1, as clamped() leaves them: 0.2 becomes 0.2 + 0.8 * 0.15 =
// 0.32, and 1 stays 1.
Color buttonLook(Color c, const Button& b, bool hovered) {
    if (!b.clickable() && b.disabledColor.a > 0.0f) {
        c = b.disabledColor;
    } else if (!b.clickable()) {
        c.a *= kUnclickableAlpha;
    } else if (b.held()) {
        c.r *= kPressedShade;
        c.g *= kPressedShade;
        c.b *= kPressedShade;
    } else if (hovered) {
        c.r += (1.0f - c.r) * kHoverTowardsWhite;
        c.g += (1.0f - c.g) * kHoverTowardsWhite;
        c.b += (1.0f - c.b) * kHoverTowardsWhite;
    }
    return c;
}

// For reads_.probe, which takes a void pointer and a reader. The pointer handed over must already
// be a Texture pointer, not one to a base class, or this cast is wrong; the same goes for the two
// readers below.
std::uint64_t revisionOf(const void* texture) {
    return static_cast<const Texture*>(texture)->revision();
}

std::uint64_t fillOf(const void* image) {
    return ChangeWatch::bitsOf(static_cast<const Image*>(image)->fill());
}

std::uint64_t heldOf(const void* button) {
    return static_cast<const Button*>(button)->held() ? 1 : 0;
}
}  // namespace

// Computed on the first request after a rebuild and kept until build() next replaces the quads.
std::uint64_t UiDrawList::fingerprint() const {
    if (fingerprinted_) return fingerprint_;
    LookHash f;
    for (const UiQuad& q : quads_) {
        // Values are gathered into plain arrays, so padding between the quad's members stays out
        // of the hash.
        const float corners[8] = {q.x0, q.y0, q.x1, q.y1, q.u0, q.v0, q.u1, q.v1};
        f.add(corners, sizeof corners);
        f.add(&q.color, sizeof q.color);
        // A texture's revision tells a new picture even at an old texture's address.
        const std::uint64_t tex[2] = {reinterpret_cast<std::uintptr_t>(q.texture),
                                      q.texture ? q.texture->revision() : 0};
        f.add(tex, sizeof tex);
        const float glyph[2] = {q.glyph ? 1.0f : 0.0f, q.softness};
        f.add(glyph, sizeof glyph);
    }
    fingerprint_ = f.value;
    fingerprinted_ = true;
    return fingerprint_;
}

// Tells build() whether the last quads can be kept. The world, size, font and watched values are
// compared first, because the hover test further down asks the tree of the last build and means
// nothing once that tree is stale.
bool UiDrawList::stillStands(const Input& input, const World& world, const OverlayLayer& overlay, float width,
                             float height) {
    if (&world != world_ || world.shapeVersion() != shape_ || &overlay != overlay_ || !(width == width_) ||
        !(height == height_) || font_ != builtFont_ || !reads_.unchanged())
        return false;
    // With no pointer now or before, its coordinates are ignored.
    const bool moved = input.hasPointer() != hadPointer_ ||
                       (input.hasPointer() && (input.pointerX() != pointerX_ || input.pointerY() != pointerY_));
    if (!moved) return true;
    // The walk of last time still holds, so it tells what the pointer is over now.
    if (hoveredButton(input, overlay, width, height) != hovered_) return false;
    // The pointer moved but the hovered button is the same, so the quads hold; storing the
    // position lets a resting pointer take the early return next time.
    notePointer(input);
    return true;
}

// Needs tree_ to be built for the current world. A visible overlay item under the pointer hides
// the widgets beneath it, and an unclickable button counts as no hover, so moving onto one forces
// no rebuild.
const Button* UiDrawList::hoveredButton(const Input& input, const OverlayLayer& overlay, float width,
                                        float height) const {
    if (!input.hasPointer() || overlay.hit(input.pointerX(), input.pointerY(), width, height)) return nullptr;
    const UiWidget* w = tree_.hit(input.pointerX(), input.pointerY());
    if (!w) return nullptr;
    const Button* b = UiTree::buttonFor(*w);
    return b && b->clickable() ? b : nullptr;
}

void UiDrawList::notePointer(const Input& input) {
    hadPointer_ = input.hasPointer();
    pointerX_ = input.pointerX();
    pointerY_ = input.pointerY();
}

void UiDrawList::build(const Input& input, const World& world, const OverlayLayer& overlay, float width, float height) {
    // When nothing changed, the quads, the text slots and the cached fingerprint all stay as they
    // were.
    rebuilt_ = !stillStands(input, world, overlay, width, height);
    if (!rebuilt_) return;
    world_ = &world;
    shape_ = world.shapeVersion();
    overlay_ = &overlay;
    width_ = width;
    height_ = height;
    builtFont_ = font_;
    fingerprinted_ = false;
    // Must come before the tree's walk, which registers its own reads in the same list.
    reads_.clear();
    tree_.build(world, width, height, &reads_);
    // The overlay's items are read for the hover before they are drawn.
    reads_.value(overlay.items());
    for (const OverlayItem& item : overlay.items()) {
        // OverlayItem declares everything that drawing uses from anchors to visible; id and
        // onClick lie outside and do not affect the picture.
        reads_.span(item.anchors, item.visible);
        // The characters are registered apart from the string object, since a long string keeps
        // them elsewhere in memory.
        reads_.bytes(item.text.data(), item.text.size());
        reads_.bytes(item.alignment.data(), item.alignment.size());
    }
    quads_.clear();
    texts_.beginFrame();
    // Has to follow the tree's rebuild, whose widgets it hits, and precede addWidget, which tints
    // by it.
    hovered_ = hoveredButton(input, overlay, width, height);
    notePointer(input);
    // Widgets go in before overlay items, so the overlay ends up on top.
    for (const UiWidget& w : tree_.widgets()) addWidget(w, hovered_);
    for (const OverlayItem& item : overlay.items())
        if (item.visible) addOverlay(item, width, height);
    texts_.endFrame();
}

void UiDrawList::addWidget(const UiWidget& w, const Button* hovered) {
    const SceneObject& o = *w.object;
    const Button* button = nullptr;
    // Separates "not looked up yet" from "has no button", so an object with several images is
    // searched once and one without images not at all.
    bool lookedForButton = false;
    for (std::size_t i = 0; i < o.componentCount(); ++i) {
        Component* c = o.component(i);
        if (!c->enabled()) continue;
        const UiKind k = uiKindOf(*c);
        if (k == UiKind::Image) {
            const auto* image = static_cast<const Image*>(c);
            if (!lookedForButton) {
                button = static_cast<const Button*>(firstOfUiKind(o, UiKind::Button));
                lookedForButton = true;
                // Its flag and its groups' were watched by the walk.
                if (button) {
                    reads_.span(button->interactable, button->disabledColor);
                    reads_.probe(button, heldOf);
                }
            }
            reads_.span(image->sprite, image->color);
            reads_.probe(image, fillOf);
            Color color = clamped(image->color);
            if (button) color = buttonLook(color, *button, button == hovered);
            // The subtree's opacity multiplies whatever the button look left: an opaque image on
            // an unclickable button without a disabled colour, at w.alpha 0.5, ends at 0.5 * 0.5 =
            // 0.25.
            color.a *= w.alpha;
            // Other fill methods (radial ones) draw the whole image; a full image needs no look at the method.
            const float fill = image->fill();
            const bool part = fill < 1.0f;
            // The method matters only for a partial fill. If a full image later drops below 1, the
            // fill probe brings a rebuild, and the method is read then.
            if (part) reads_.text(image->fillMethod);
            addRect(w.box, color, image->sprite.get(), fill, part && image->fillMethod == "horizontal",
                    part && image->fillMethod == "vertical");
        } else if (k == UiKind::RawImage) {
            const auto* raw = static_cast<const RawImage*>(c);
            reads_.span(raw->texture, raw->color);
            Color color = clamped(raw->color);
            color.a *= w.alpha;
            addRect(w.box, color, raw->texture.get(), 1.0f, false, false);
        } else if (k == UiKind::Text) {
            const auto* text = static_cast<const Text*>(c);
            reads_.span(text->text, text->alignment);
            reads_.bytes(text->text.data(), text->text.size());
            reads_.bytes(text->alignment.data(), text->alignment.size());
            Color color = clamped(text->color);
            color.a *= w.alpha;
            // The font size is in UI units and is scaled here: 14 at scale 2 is laid out at 28
            // pixels.
            addText(text->text, static_cast<float>(text->fontSize) * w.scale, w.box, text->alignment, color);
        }
    }
}

// The text is added after the rectangle and so lies over it; either one drops out by itself when
// its colour is fully transparent.
void UiDrawList::addOverlay(const OverlayItem& item, float screenWidth, float screenHeight) {
    const UiBox box = item.rectOn(screenWidth, screenHeight);
    addRect(box, clamped(item.color), item.texture.get(), 1.0f, false, false);
    addText(item.text, item.fontSize, box, item.alignment, clamped(item.textColor));
}

void UiDrawList::addRect(const UiBox& box, const Color& color, const Texture* texture, float fill, bool cutAcross,
                         bool cutUp) {
    // Leaves before the texture is touched, so an invisible picture is neither sized nor probed.
    if (color.a <= 0.0f) return;
    // A drawn picture is painted at the largest size it is shown at.
    if (texture) texture->showAt(box.width, box.height);
    // The bottom edge samples the image's last row (v = 1), the top edge its first.
    UiQuad q{box.x, box.y, box.xMax(), box.yMax(), 0.0f, 1.0f, 1.0f, 0.0f, color, texture};
    // Cuts the picture instead of squeezing it, by moving edge and texture coordinate together: x
    // 100, width 200 and fill 0.25 give x1 = 150 and u1 = 0.25.
    if (fill < 1.0f && cutAcross) {
        q.x1 = box.x + box.width * fill;
        q.u1 = fill;
    } else if (fill < 1.0f && cutUp) {
        q.y1 = box.y + box.height * fill;
        // v runs downwards, so a fill of 0.25 shows v from 1 to 0.75, the image's bottom quarter.
        q.v1 = 1.0f - fill;
    }
    // Drops a fill of 0 and boxes of zero, negative or NaN size.
    if (!(q.x1 > q.x0) || !(q.y1 > q.y0)) return;
    // The fingerprint reads the texture's revision.
    if (texture) reads_.probe(texture, revisionOf);
    quads_.push_back(q);
}

void UiDrawList::addText(const std::string& text, float size, const UiBox& box, const std::string& alignment,
                         const Color& color) {
    if (!font_ || text.empty() || color.a <= 0.0f || !(size > 0.0f)) return;
    // The reference lasts only until the next layout call, so the glyphs are copied into quads
    // right away.
    const std::vector<GlyphQuad>& glyphs = texts_.layout(*font_, text, size, box, alignment);
    const float softness = font_->edgeSoftness(size);
    // A glyph's (u0, v0) belongs to its upper-left corner; a quad's to its lower-left one.
    for (const GlyphQuad& g : glyphs)
        quads_.push_back({g.x0, g.y0, g.x1, g.y1, g.u0, g.v1, g.u1, g.v0, color, nullptr, true, softness});
}

}  // namespace pr
