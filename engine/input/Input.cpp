// Key names as scripts and the window front end write them, and the frame's view of the queued events.
#include "engine/input/Input.h"

#include <cctype>

namespace pr {

void Input::beginFrame() {
    down_.clear();
    up_.clear();
    // Swapping keeps both buffers' storage, so a steady stream of events allocates nothing.
    events_.swap(queued_);
    queued_.clear();
    for (const InputEvent& e : events_) {
        switch (e.kind) {
            case InputEvent::Kind::KeyDown:
                down_.insert(e.key);
                held_.insert(e.key);
                break;
            case InputEvent::Kind::KeyUp:
                up_.insert(e.key);
                held_.erase(e.key);
                break;
            case InputEvent::Kind::PointerLeave:
                hasPointer_ = false;
                break;
            default:
                pointerX_ = e.x;
                pointerY_ = e.y;
                hasPointer_ = true;
                if (e.kind == InputEvent::Kind::PointerDown) pointerHeld_ = true;
                if (e.kind == InputEvent::Kind::PointerUp) pointerHeld_ = false;
                break;
        }
    }
}

int Input::parseKeyName(const std::string& name) {
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
        return std::tolower(static_cast<unsigned char>(name[0]));
    static const struct {
        const char* name;
        int code;
    } named[] = {{"Space", Key::Space}, {"Escape", Key::Escape}, {"Return", Key::Return}, {"F11", Key::F11}};
    for (const auto& k : named)
        if (name == k.name) return k.code;
    return -1;
}

}  // namespace pr
