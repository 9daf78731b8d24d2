// The canvas lookup walks the parent chain, starting at the object itself.
#include "engine/ui/Canvas.h"

#include "engine/SceneObject.h"

namespace pr {

Canvas* Canvas::nearest(const SceneObject& obj) {
    for (const SceneObject* o = &obj; o; o = o->parent())
        if (Canvas* c = o->getComponent<Canvas>()) return c;
    return nullptr;
}

}  // namespace pr
