// Quads follow the walk's draw order; within an object, its images and texts go in component order.
#include "engine/ui/UiDrawList.h"

#include "engine/render/LookHash.h"
#include "engine/render/Texture.h"

#include "engine/SceneObject.h"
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

Color clamped(const Color& c) {
    return {clampUnit(c.r), clampUnit(c.g), clampUnit(c.b), clampUnit(c.a)};
}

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
}  // namespace

std::uint64_t UiDrawList::fingerprint() const {
    LookHash f;
    for (const UiQuad& q : quads_) {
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
    return f.value;
}

void UiDrawList::build(const Input& input, const World& world, const OverlayLayer& overlay, float width, float height) {
    tree_.build(world, width, height);
    quads_.clear();
    texts_.beginFrame();
    const Button* hovered = nullptr;
    if (input.hasPointer() && !overlay.hit(input.pointerX(), input.pointerY(), width, height))
        if (const UiWidget* w = tree_.hit(input.pointerX(), input.pointerY()))
            if (Button* b = UiTree::buttonFor(*w); b && b->clickable()) hovered = b;
    for (const UiWidget& w : tree_.widgets()) addWidget(w, hovered);
    for (const OverlayItem& item : overlay.items())
        if (item.visible) addOverlay(item, width, height);
    texts_.endFrame();
}

void UiDrawList::addWidget(const UiWidget& w, const Button* hovered) {
    const SceneObject& o = *w.object;
    const Button* button = nullptr;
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
            }
            Color color = clamped(image->color);
            if (button) color = buttonLook(color, *button, button == hovered);
            color.a *= w.alpha;
            // Other fill methods (radial ones) draw the whole image; a full image needs no look at the method.
            const float fill = image->fill();
            const bool part = fill < 1.0f;
            addRect(w.box, color, image->sprite.get(), fill, part && image->fillMethod == "horizontal",
                    part && image->fillMethod == "vertical");
        } else if (k == UiKind::RawImage) {
            const auto* raw = static_cast<const RawImage*>(c);
            Color color = clamped(raw->color);
            color.a *= w.alpha;
            addRect(w.box, color, raw->texture.get(), 1.0f, false, false);
        } else if (k == UiKind::Text) {
            const auto* text = static_cast<const Text*>(c);
            Color color = clamped(text->color);
            color.a *= w.alpha;
            addText(text->text, static_cast<float>(text->fontSize) * w.scale, w.box, text->alignment, color);
        }
    }
}

void UiDrawList::addOverlay(const OverlayItem& item, float screenWidth, float screenHeight) {
    const UiBox box = item.rectOn(screenWidth, screenHeight);
    addRect(box, clamped(item.color), item.texture.get(), 1.0f, false, false);
    addText(item.text, item.fontSize, box, item.alignment, clamped(item.textColor));
}

void UiDrawList::addRect(const UiBox& box, const Color& color, const Texture* texture, float fill, bool cutAcross,
                         bool cutUp) {
    if (color.a <= 0.0f) return;
    // A drawn picture is painted at the largest size it is shown at.
    if (texture) texture->showAt(box.width, box.height);
    // The bottom edge samples the image's last row (v = 1), the top edge its first.
    UiQuad q{box.x, box.y, box.xMax(), box.yMax(), 0.0f, 1.0f, 1.0f, 0.0f, color, texture};
    if (fill < 1.0f && cutAcross) {
        q.x1 = box.x + box.width * fill;
        q.u1 = fill;
    } else if (fill < 1.0f && cutUp) {
        q.y1 = box.y + box.height * fill;
        q.v1 = 1.0f - fill;
    }
    if (!(q.x1 > q.x0) || !(q.y1 > q.y0)) return;
    quads_.push_back(q);
}

void UiDrawList::addText(const std::string& text, float size, const UiBox& box, const std::string& alignment,
                         const Color& color) {
    if (!font_ || text.empty() || color.a <= 0.0f || !(size > 0.0f)) return;
    const std::vector<GlyphQuad>& glyphs = texts_.layout(*font_, text, size, box, alignment);
    const float softness = font_->edgeSoftness(size);
    // A glyph's (u0, v0) belongs to its upper-left corner; a quad's to its lower-left one.
    for (const GlyphQuad& g : glyphs)
        quads_.push_back({g.x0, g.y0, g.x1, g.y1, g.u0, g.v1, g.u1, g.v0, color, nullptr, true, softness});
}

}  // namespace pr
