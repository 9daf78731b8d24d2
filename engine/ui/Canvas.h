// The root of a UI tree: drawn on top of the 3D view, in sorting order, while enabled.
#pragma once

#include "engine/Component.h"

namespace pr {

class SceneObject;

class Canvas : public Component {
public:
    // Canvases with a higher order are drawn over lower ones.
    int sortingOrder = 0;

    // The canvas on OBJ or its nearest ancestor, or null.
    static Canvas* nearest(const SceneObject& obj);
};

}  // namespace pr
