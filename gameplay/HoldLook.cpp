// Follows the control's held state every frame, so a key press shows as well as a pointer press.
#include "gameplay/HoldLook.h"

#include "engine/ClassRegistry.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"

namespace pr {

void HoldLook::onFirstFrame() {
    Image* image = object().getComponent<Image>();
    if (!image) {
        debugLog("HoldLook on ", object().path(), ": no Image to tint");
        return;
    }
    // Components only come and die with their object, so the image found now stays the first one.
    image_ = image;
    restColor_ = image->color;
    restSprite_ = image->sprite;
    haveRest_ = true;
}

void HoldLook::onFrame() {
    Image* image = image_;
    if (!haveRest_ || !image) return;
    const bool held = control && control->held() && control->clickable();
    image->color = held ? pressedColor : restColor_;
    image->sprite = held && pressedSprite ? pressedSprite : restSprite_;
}

PR_REGISTER(HoldLook) {
    c.field("control", &HoldLook::control)
        .field("pressedColor", &HoldLook::pressedColor)
        .field("pressedSprite", &HoldLook::pressedSprite);
}

}  // namespace pr
