// The root of a UI tree: drawn on top of the 3D view, in sorting order, while enabled.
#pragma once

#include "engine/Component.h"

namespace pr {

class SceneObject;

class Canvas : public Component {
public:
    // Canvases with a higher order are drawn over lower ones.
    int sortingOrder = 0;
    // The screen size the UI is authored for, in UI units.
    int referenceWidth = 1920;
    int referenceHeight = 1080;
    // The size laid out on a screen taller than wide, so a phone held upright shows the UI at a readable size;
    // rectangles take their portrait placements there. Not positive: the landscape reference size.
    int portraitWidth = 1080;
    int portraitHeight = 1920;

    // Screen pixels per UI unit on a W x H pixel screen: the reference size for the screen's shape shrinks or grows
    // to fit inside it, so every widget stays on screen; 1 when a reference size is not positive.
    float scaleFor(float screenWidth, float screenHeight) const;

    // The canvas on OBJ or its nearest ancestor, or null.
    static Canvas* nearest(const SceneObject& obj);
    // The outermost canvas on OBJ or above it, whose scale its rectangles are laid out in; or null.
    static Canvas* outermost(const SceneObject& obj);
};

}  // namespace pr
