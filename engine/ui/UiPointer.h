// Hands the frame's pointer and key events to the overlay and to the canvases' buttons.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiTree.h"

namespace pr {

class Input;
class OverlayLayer;
class World;

class UiPointer {
public:
    // Runs this frame's events in the order they came. A pointer down goes to the topmost visible overlay item, or
    // else to the topmost graphic (Image, RawImage) under it: its own or nearest ancestor button is pressed when
    // clickable, otherwise the press stops there. A pointer up releases that button, and clicks it when the
    // pointer is still over it. A key down presses the topmost clickable button bound to it; its key up releases
    // and clicks it.
    void dispatch(const Input& input, const World& world, OverlayLayer& overlay, float screenWidth, float screenHeight);

    // The button the pointer pressed and has not released yet, or null.
    Button* pressed() const { return pressed_.get(); }

private:
    void pointerDown(float x, float y);
    void pointerUp(float x, float y);
    void keyDown(int code);
    void keyUp(int code);
    // The button that decides a press at (X, Y): null for none, or one that cannot be clicked.
    Button* buttonAt(float x, float y);
    void refresh() { tree_.build(*world_, screenWidth_, screenHeight_); }

    UiTree tree_;
    Ref<Button> pressed_;
    bool overlayPressed_ = false;
    std::string overlayId_;
    // Buttons pressed by keys, by key code, until the key comes up.
    std::vector<std::pair<int, Ref<Button>>> keyPressed_;
    // Set for the length of one dispatch.
    const World* world_ = nullptr;
    OverlayLayer* overlay_ = nullptr;
    float screenWidth_ = 0, screenHeight_ = 0;
};

}  // namespace pr
