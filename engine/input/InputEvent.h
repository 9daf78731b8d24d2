// One key or pointer event as the window reported it; a frame sees its events in the order they came.
#pragma once

namespace pr {

struct InputEvent {
    enum class Kind { KeyDown, KeyUp, PointerDown, PointerUp, PointerMove, PointerLeave };
    Kind kind = Kind::KeyDown;
    // The key code, for key events.
    int key = 0;
    // Screen pixels, origin lower-left, y up, for pointer events.
    float x = 0, y = 0;
};

}  // namespace pr
