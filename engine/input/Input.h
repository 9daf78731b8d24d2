// Keys and pointer for one frame: what went down or up this frame, what is held; events arrive between frames.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"

namespace pr {

// Key codes: digits and letters are their lower-case character codes; the rest are named here.
namespace Key {
constexpr int Return = 13;
constexpr int Escape = 27;
constexpr int Space = 32;
constexpr int F11 = 292;
}  // namespace Key

class Input {
public:
    // Events that the next frame sees, in this order. Pointer positions are screen pixels, origin lower-left.
    void queueKeyDown(int code) { queue({InputEvent::Kind::KeyDown, code}); }
    void queueKeyUp(int code) { queue({InputEvent::Kind::KeyUp, code}); }
    void queuePointerDown(float x, float y) { queue({InputEvent::Kind::PointerDown, 0, x, y}); }
    void queuePointerUp(float x, float y) { queue({InputEvent::Kind::PointerUp, 0, x, y}); }
    void queuePointerMove(float x, float y) { queue({InputEvent::Kind::PointerMove, 0, x, y}); }
    // The pointer left the window: nothing is hovered until it moves in again.
    void queuePointerLeave() { queue({InputEvent::Kind::PointerLeave}); }

    // Went down (or up) during the frame before this one; a press and release between two frames count as both.
    bool keyDown(int code) const { return down_.count(code) != 0; }
    bool keyUp(int code) const { return up_.count(code) != 0; }
    // Down and not released yet, as of this frame's last event.
    bool keyHeld(int code) const { return held_.count(code) != 0; }

    // Where the pointer is, as of this frame's last pointer event; meaningless while hasPointer() is false.
    float pointerX() const { return pointerX_; }
    float pointerY() const { return pointerY_; }
    // The pointer is over the window (it has moved, pressed or released there and not left since).
    bool hasPointer() const { return hasPointer_; }
    bool pointerHeld() const { return pointerHeld_; }

    // This frame's events, in the order they came.
    const std::vector<InputEvent>& events() const { return events_; }

    // Called by the engine at the start of each frame.
    void beginFrame();

    // "8", "a", "Space", "Escape", "Return", "F11"; -1 for an unknown name.
    static int parseKeyName(const std::string& name);

private:
    void queue(InputEvent e) { queued_.push_back(e); }

    std::vector<InputEvent> queued_;
    std::vector<InputEvent> events_;
    std::set<int> down_;
    std::set<int> up_;
    std::set<int> held_;
    float pointerX_ = 0, pointerY_ = 0;
    bool hasPointer_ = false;
    bool pointerHeld_ = false;
};

}  // namespace pr
