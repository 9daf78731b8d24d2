// One object of a walk over the canvases: its rectangle on the screen and how its canvas groups fade and block it.
#pragma once

#include "engine/shared/UiBox.h"

namespace pr {

class SceneObject;

struct UiWidget {
    SceneObject* object = nullptr;
    // The object holding the canvas this widget is drawn under; button lookups stop there.
    SceneObject* canvasObject = nullptr;
    // Screen pixels, origin lower-left.
    UiBox box;
    // The enabled canvas groups' alpha, multiplied from the top of the tree down.
    float alpha = 1.0f;
    // Screen pixels per UI unit.
    float scale = 1.0f;
    // Group alpha above 0 and no enabled group on the way down turns raycasts off.
    bool raycast = true;
    // Holds an enabled Image or RawImage, so a press on it stops here (a Text alone lets it through).
    bool graphic = false;
};

}  // namespace pr
