// Every press and release walks the canvases afresh: the button called last may have moved or hidden anything.
#include "engine/ui/UiPointer.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/OverlayLayer.h"

namespace pr {

void UiPointer::dispatch(const Input& input, const World& world, OverlayLayer& overlay, float screenWidth,
                         float screenHeight) {
    if (input.events().empty()) return;
    world_ = &world;
    overlay_ = &overlay;
    screenWidth_ = screenWidth;
    screenHeight_ = screenHeight;
    for (const InputEvent& e : input.events()) {
        switch (e.kind) {
            case InputEvent::Kind::PointerDown:
                pointerDown(e.x, e.y);
                break;
            case InputEvent::Kind::PointerUp:
                pointerUp(e.x, e.y);
                break;
            case InputEvent::Kind::KeyDown:
                keyDown(e.key);
                break;
            case InputEvent::Kind::KeyUp:
                keyUp(e.key);
                break;
            default:
                break;
        }
    }
}

Button* UiPointer::buttonAt(float x, float y) {
    refresh();
    const UiWidget* w = tree_.hit(x, y);
    return w ? UiTree::buttonFor(*w) : nullptr;
}

void UiPointer::pointerDown(float x, float y) {
    // A down without an up (the window lost it) ends the old press without a click.
    if (Button* old = pressed_.get()) {
        pressed_.reset();
        old->release();
    }
    overlayPressed_ = false;
    if (const OverlayItem* item = overlay_->hit(x, y, screenWidth_, screenHeight_)) {
        overlayPressed_ = true;
        overlayId_ = item->id;
        return;
    }
    Button* b = buttonAt(x, y);
    if (!b || !b->clickable()) return;
    pressed_ = b;
    b->press();
}

void UiPointer::pointerUp(float x, float y) {
    if (overlayPressed_) {
        overlayPressed_ = false;
        const OverlayItem* item = overlay_->hit(x, y, screenWidth_, screenHeight_);
        if (item && item->id == overlayId_) overlay_->click(overlayId_);
        return;
    }
    Ref<Button> b = pressed_;
    pressed_.reset();
    if (!b) return;
    b->release();
    // The release may have hidden the button or put something over it.
    if (b && buttonAt(x, y) == b.get()) b->click();
}

void UiPointer::keyDown(int code) {
    // A key already working a button is a repeat.
    for (const auto& k : keyPressed_)
        if (k.first == code) return;
    refresh();
    const auto& widgets = tree_.widgets();
    // Topmost first: a pause panel's resume button wins over the pause button under it.
    for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) {
        SceneObject& o = *it->object;
        for (std::size_t i = 0; i < o.componentCount(); ++i) {
            auto* b = dynamic_cast<Button*>(o.component(i));
            if (!b || b->key.empty() || Input::parseKeyName(b->key) != code || !b->clickable()) continue;
            keyPressed_.emplace_back(code, Ref<Button>(b));
            b->press();
            return;
        }
    }
}

void UiPointer::keyUp(int code) {
    auto it = std::find_if(keyPressed_.begin(), keyPressed_.end(), [&](const auto& k) { return k.first == code; });
    if (it == keyPressed_.end()) return;
    Ref<Button> b = it->second;
    keyPressed_.erase(it);
    if (!b) return;
    b->release();
    if (b) b->click();
}

}  // namespace pr
