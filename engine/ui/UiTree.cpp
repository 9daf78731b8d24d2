// Rectangles are placed top-down in one pass, each inside its parent's, in UI units; widgets keep screen pixels.
#include "engine/ui/UiTree.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/ChangeWatch.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UiKind.h"

namespace pr {

namespace {
// Flattens a world's canvases into one list of widgets with pixel rectangles, then answers pointer
// queries from that list. A build gathers the canvases again only for another world or shape,
// keeps the enabled ones, sorts them and walks each. Box, alpha and raycast pass down the
// recursion by value, while scale, portrait flag and canvas object are members that walkCanvas
// sets before the first visit. When a ChangeWatch is given, the steps also report what they read.
// Widgets hold plain pointers to scene objects, so query them before those objects can go away.
UIRect* rectOn(const SceneObject& obj) {
    return static_cast<UIRect*>(firstOfUiKind(obj, UiKind::UIRect));
}

Canvas* canvasOn(const SceneObject& obj) {
    return static_cast<Canvas*>(firstOfUiKind(obj, UiKind::Canvas));
}

UIRect* nearestRectAbove(const SceneObject& obj) {
    for (const SceneObject* o = obj.parent(); o; o = o->parent())
        if (UIRect* r = rectOn(*o)) return r;
    return nullptr;
}

// The alpha comes from a call, not from a field that could be watched in place, so the watch is
// given this function to ask again. The pointer must be a CanvasGroup.
std::uint64_t alphaOf(const void* group) {
    return ChangeWatch::bitsOf(static_cast<const CanvasGroup*>(group)->alpha());
}

// What a group gives the widgets below it: its fade, whether it blocks raycasts, and (for their buttons) whether it
// lets them be clicked.
void watchGroup(ChangeWatch& reads, const CanvasGroup& g) {
    // Noted before the early return, so that switching a disabled group on counts as a change.
    reads.value(*g.enabledFlag());
    if (!g.enabled()) return;
    reads.span(g.interactable, g.blocksRaycasts);
    reads.probe(&g, alphaOf);
}

void watchRect(ChangeWatch& reads, const UIRect& r) {
    reads.span(r.anchorMin, r.drawnShift);
}

// The right and top edges are outside: a box at x = 10 of width 20 holds 10 but not 30, so
// neighbours sharing an edge never both claim a point.
bool holds(const UiBox& b, float x, float y) {
    return x >= b.x && x < b.xMax() && y >= b.y && y < b.yMax();
}
}  // namespace

void UiTree::build(const World& world, float screenWidth, float screenHeight, ChangeWatch* reads) {
    widgets_.clear();
    reads_ = reads;
    // Only collect tests whether objects are active, so this cached list relies on the shape
    // version changing when one is switched on or off.
    if (&world != shapeWorld_ || world.shapeVersion() != shape_) {
        allCanvases_.clear();
        for (std::size_t i = 0; i < world.rootCount(); ++i) collect(*world.root(i));
        shapeWorld_ = &world;
        shape_ = world.shapeVersion();
    }
    canvases_.clear();
    for (Canvas* c : allCanvases_) {
        if (reads) reads->value(*c->enabledFlag());
        if (!c->enabled()) continue;
        if (reads) reads->span(c->sortingOrder, c->portraitHeight);
        canvases_.push_back(c);
    }
    // Must be stable to keep ties in scene order: canvases A, B, C with orders 1, 0, 1 are walked
    // as B, A, C.
    std::stable_sort(canvases_.begin(), canvases_.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* c : canvases_) walkCanvas(*c, screenWidth, screenHeight);
    reads_ = nullptr;
}

void UiTree::collect(SceneObject& obj) {
    if (!obj.activeInHierarchy()) return;
    if (Canvas* c = canvasOn(obj)) allCanvases_.push_back(c);
    for (std::size_t i = 0; i < obj.childCount(); ++i) collect(*obj.child(i));
}

void UiTree::walkCanvas(Canvas& canvas, float screenWidth, float screenHeight) {
    SceneObject& obj = canvas.object();
    // A nested canvas keeps the scale of the outermost canvas, as its rectangle is laid out in that one's units.
    Canvas* outermost = &canvas;
    float alpha = 1.0f;
    bool raycast = true;
    // Starts at the parent, since visit applies the canvas's own groups. Groups above still count:
    // alphas of 0.5 and 0.8 start the walk at 0.4. The outermost canvas counts even when disabled.
    for (SceneObject* o = obj.parent(); o; o = o->parent()) {
        if (Canvas* c = canvasOn(*o)) outermost = c;
        for (std::size_t i = 0; i < o->componentCount(); ++i)
            if (Component* g = o->component(i); uiKindOf(*g) == UiKind::CanvasGroup) {
                if (reads_) watchGroup(*reads_, *static_cast<CanvasGroup*>(g));
                if (!g->enabled()) continue;
                alpha *= static_cast<CanvasGroup*>(g)->alpha();
                raycast = raycast && static_cast<CanvasGroup*>(g)->blocksRaycasts;
            }
    }
    // A canvas that is its own outermost had its values noted in build; an outer one may be
    // disabled and was then passed over there.
    if (reads_ && outermost != &canvas) reads_->span(outermost->referenceWidth, outermost->portraitHeight);
    scale_ = outermost->scaleFor(screenWidth, screenHeight);
    tall_ = screenWidth < screenHeight;
    canvasObject_ = &obj;
    // Back to UI units: a 1920 x 1080 screen at scale 1.5 is 1280 x 720 units.
    const float width = screenWidth / scale_, height = screenHeight / scale_;
    UiBox box{0.0f, 0.0f, width, height};
    if (outermost != &canvas) {
        UIRect* r = rectOn(obj);
        if (!r) r = nearestRectAbove(obj);
        if (r) box = r->screenRect(width, height);
        // The nested canvas is placed by the whole chain of rectangles above it.
        if (reads_)
            for (const UIRect* up = r; up; up = up->parentRect()) watchRect(*reads_, *up);
    }
    visit(obj, box, alpha, raycast, true);
}

void UiTree::visit(SceneObject& obj, const UiBox& parentBox, float alpha, bool raycast, bool isRoot) {
    UiBox box = parentBox;
    // A top-level canvas is the whole screen and a nested one was placed by walkCanvas, whatever their own values.
    if (!isRoot)
        if (UIRect* r = rectOn(obj)) {
            if (reads_) watchRect(*reads_, *r);
            box = r->rectIn(parentBox, tall_);
        }
    bool graphic = false;
    for (std::size_t i = 0; i < obj.componentCount(); ++i) {
        Component* c = obj.component(i);
        const UiKind k = uiKindOf(*c);
        if (reads_ && k == UiKind::CanvasGroup) watchGroup(*reads_, *static_cast<const CanvasGroup*>(c));
        // The draw list reads these parts' flags: a button's for whether it can be clicked.
        if (reads_ && k != UiKind::Other && k != UiKind::CanvasGroup && k != UiKind::Canvas && k != UiKind::UIRect)
            reads_->value(*c->enabledFlag());
        if (!c->enabled()) continue;
        if (k == UiKind::CanvasGroup) {
            const auto* g = static_cast<const CanvasGroup*>(c);
            alpha *= g->alpha();
            raycast = raycast && g->blocksRaycasts;
        } else if (k == UiKind::Image || k == UiKind::RawImage) {
            graphic = true;
        }
    }
    const UiBox pixels{box.x * scale_, box.y * scale_, box.width * scale_, box.height * scale_};
    // Pushed after all components are seen, so a group fades its own object wherever it stands
    // among them, and before the children, so they draw on top. A fully faded widget stays in the
    // list but takes no raycasts.
    widgets_.push_back({&obj, canvasObject_, pixels, alpha, scale_, raycast && alpha > 0.0f, graphic});
    for (std::size_t i = 0; i < obj.childCount(); ++i) {
        SceneObject& child = *obj.child(i);
        // A child with a canvas is left out even when that canvas is disabled, so its subtree is
        // not drawn as part of this one.
        if (!child.activeSelf() || canvasOn(child)) continue;
        visit(child, box, alpha, raycast, false);
    }
}

const UiWidget* UiTree::hit(float x, float y) const {
    for (auto it = widgets_.rbegin(); it != widgets_.rend(); ++it)
        if (it->graphic && it->raycast && holds(it->box, x, y)) return &*it;
    return nullptr;
}

Button* UiTree::buttonFor(const UiWidget& widget) {
    for (SceneObject* o = widget.object; o; o = o->parent()) {
        // A disabled button is returned too and ends the search; the caller decides whether it can
        // be clicked. The canvas object itself is still searched before the loop stops.
        if (auto* b = static_cast<Button*>(firstOfUiKind(*o, UiKind::Button))) return b;
        if (o == widget.canvasObject) break;
    }
    return nullptr;
}

}  // namespace pr
