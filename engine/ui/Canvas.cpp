// The canvas lookup walks the parent chain, starting at the object itself.
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/SceneObject.h"

namespace pr {

float Canvas::scaleFor(float screenWidth, float screenHeight) const {
    // The negated comparisons also turn away a NaN screen size, which a plain <= 0 test would let
    // through.
    if (referenceWidth <= 0 || referenceHeight <= 0 || !(screenWidth > 0) || !(screenHeight > 0)) return 1.0f;
    int w = referenceWidth, h = referenceHeight;
    if (screenWidth < screenHeight && portraitWidth > 0 && portraitHeight > 0) w = portraitWidth, h = portraitHeight;
    // The smaller ratio wins: 2560 x 1080 against 1920 x 1080 gives min(1.33, 1) = 1.
    return std::min(screenWidth / static_cast<float>(w), screenHeight / static_cast<float>(h));
}

Canvas* Canvas::nearest(const SceneObject& obj) {
    for (const SceneObject* o = &obj; o; o = o->parent())
        if (Canvas* c = o->getComponent<Canvas>()) return c;
    return nullptr;
}

Canvas* Canvas::outermost(const SceneObject& obj) {
    Canvas* found = nullptr;
    // Climbs on past a match, so a higher canvas replaces a lower one.
    for (const SceneObject* o = &obj; o; o = o->parent())
        if (Canvas* c = o->getComponent<Canvas>()) found = c;
    return found;
}

}  // namespace pr
