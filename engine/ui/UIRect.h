// The rectangle of a widget, placed by anchors in its parent rectangle, a pivot, a position and a size.
#pragma once

#include "engine/Component.h"
#include "engine/math/Vec3.h"
#include "engine/shared/UiBox.h"
#include "engine/ui/RectOverride.h"

namespace pr {

class UIRect : public Component {
public:
    // Fractions of the parent rectangle; z is ignored throughout.
    Vec3 anchorMin{0.5f, 0.5f, 0.0f};
    Vec3 anchorMax{0.5f, 0.5f, 0.0f};
    // The point of this rectangle, as fractions of it, that POSITION places.
    Vec3 pivot{0.5f, 0.5f, 0.0f};
    // Offset of the pivot from its anchor point.
    Vec3 position;
    // Width and height beyond the anchors' spread; with both anchors together, the plain width and height.
    Vec3 size{100.0f, 100.0f, 0.0f};
    // What changes on a screen taller than wide (from the scene's portrait layout file).
    RectOverride portrait;
    // Added to the position where it is drawn and hit, on every screen shape: room the game's own layout makes at
    // run time (kept apart so the position stays what the scene gave).
    Vec3 drawnShift;

    // This rectangle inside PARENT, in PARENT's units and origin; TALL uses the portrait placement.
    UiBox rectIn(const UiBox& parent, bool tall = false) const;
    // This rectangle on a screen of the given pixel size, origin lower-left; a canvas with no rectangle above covers
    // it. A screen taller than wide uses the portrait placements.
    UiBox screenRect(float screenWidth, float screenHeight) const;
    // The rectangle of the nearest ancestor that has one, or null.
    UIRect* parentRect() const;
};

}  // namespace pr
