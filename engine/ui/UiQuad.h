// One rectangle for the renderer to draw over the 3D view, in screen pixels (origin lower-left, y up).
#pragma once

#include "engine/math/Color.h"

namespace pr {

class Texture;

struct UiQuad {
    float x0, y0, x1, y1;
    // (u0, v0) is the texture coordinate at corner (x0, y0), (u1, v1) at (x1, y1); v = 0 is the image's top row.
    float u0, v0, u1, v1;
    // Already multiplied by every alpha above; 0..1.
    Color color;
    // Null and not a glyph: a plain colour.
    const Texture* texture = nullptr;
    // A glyph of the UI font's distance-field atlas, with SOFTNESS the width of its soft edge in pixels.
    bool glyph = false;
    float softness = 0;
};

}  // namespace pr
