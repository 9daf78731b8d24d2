// Each axis: the anchors mark a span of the parent, the size widens it, the pivot and position place it.
#include "engine/ui/UIRect.h"

#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace pr {

namespace {
struct Span {
    float start, length;
};

Span place(float parentStart, float parentLength, float aMin, float aMax, float pivot, float pos, float size) {
    float a0 = parentStart + aMin * parentLength;
    float a1 = parentStart + aMax * parentLength;
    return {a0 + pos - pivot * size, (a1 - a0) + size};
}
}  // namespace

UiBox UIRect::rectIn(const UiBox& parent, bool tall) const {
    const bool o = tall && !portrait.empty();
    const Vec3& aMin = o && portrait.anchorMin ? *portrait.anchorMin : anchorMin;
    const Vec3& aMax = o && portrait.anchorMax ? *portrait.anchorMax : anchorMax;
    const Vec3& pv = o && portrait.pivot ? *portrait.pivot : pivot;
    const Vec3 pos = (o && portrait.position ? *portrait.position : position) + drawnShift;
    const Vec3& sz = o && portrait.size ? *portrait.size : size;
    Span h = place(parent.x, parent.width, aMin.x, aMax.x, pv.x, pos.x, sz.x);
    Span v = place(parent.y, parent.height, aMin.y, aMax.y, pv.y, pos.y, sz.y);
    return {h.start, v.start, h.length, v.length};
}

UiBox UIRect::screenRect(float screenWidth, float screenHeight) const {
    UiBox screen{0.0f, 0.0f, screenWidth, screenHeight};
    const bool tall = screenWidth < screenHeight;
    UIRect* parent = parentRect();
    if (parent) return rectIn(parent->screenRect(screenWidth, screenHeight), tall);
    // A top-level canvas is the screen itself, whatever its own rectangle says.
    if (object().getComponent<Canvas>()) return screen;
    return rectIn(screen, tall);
}

UIRect* UIRect::parentRect() const {
    for (SceneObject* o = object().parent(); o; o = o->parent())
        if (UIRect* r = o->getComponent<UIRect>()) return r;
    return nullptr;
}

}  // namespace pr
