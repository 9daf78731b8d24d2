// The canvas lookup walks the parent chain, starting at the object itself.
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/SceneObject.h"

namespace pr {

float Canvas::scaleFor(float screenWidth, float screenHeight) const {
    if (referenceWidth <= 0 || referenceHeight <= 0 || !(screenWidth > 0) || !(screenHeight > 0)) return 1.0f;
    return std::min(screenWidth / static_cast<float>(referenceWidth),
                    screenHeight / static_cast<float>(referenceHeight));
}

Canvas* Canvas::nearest(const SceneObject& obj) {
    for (const SceneObject* o = &obj; o; o = o->parent())
        if (Canvas* c = o->getComponent<Canvas>()) return c;
    return nullptr;
}

}  // namespace pr
