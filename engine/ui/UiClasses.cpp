// Registers the UI components by the names scene files and session scripts use.
#include "engine/ClassRegistry.h"
#include "engine/EngineClasses.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"

namespace pr {

// Ties each UI class to a name, and its members to names of their own, in the given registry. The
// strings are what outside text refers to, so renaming one breaks the text that uses it even
// though the C++ still compiles. Plain members are registered as fields, values with a getter and
// setter as properties, and callable methods as operations.
void registerUiClasses(ClassRegistry& r) {
    r.add<Canvas>("Canvas")
        .field("sortingOrder", &Canvas::sortingOrder)
        .field("referenceWidth", &Canvas::referenceWidth)
        .field("referenceHeight", &Canvas::referenceHeight)
        .field("portraitWidth", &Canvas::portraitWidth)
        .field("portraitHeight", &Canvas::portraitHeight);
    r.add<CanvasGroup>("CanvasGroup")
        .property("alpha", &CanvasGroup::alpha, &CanvasGroup::setAlpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    // The portrait member is not registered here; PortraitLayout::apply() fills it from the layout
    // file instead.
    r.add<UIRect>("UIRect")
        .field("anchorMin", &UIRect::anchorMin)
        .field("anchorMax", &UIRect::anchorMax)
        .field("pivot", &UIRect::pivot)
        .field("position", &UIRect::position)
        .field("size", &UIRect::size);
    r.add<Text>("Text")
        .field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("color", &Text::color)
        .field("alignment", &Text::alignment);
    // The fill goes through setFill() so that its clamp holds for values set by name too: 1.5 is
    // stored as 1. The other members take any value as it comes.
    r.add<Image>("Image")
        .field("sprite", &Image::sprite)
        .field("color", &Image::color)
        .property("fill", &Image::fill, &Image::setFill)
        .field("fillMethod", &Image::fillMethod);
    r.add<RawImage>("RawImage").field("texture", &RawImage::texture).field("color", &RawImage::color);
    // The three operations can be named in an OpBinding, as in "Button.click", once this
    // registration is in the global registry.
    r.add<Button>("Button")
        .field("interactable", &Button::interactable)
        .field("disabledColor", &Button::disabledColor)
        .field("clickTarget", &Button::clickTarget)
        .field("clickOp", &Button::clickOp)
        .field("clickArg", &Button::clickArg)
        .field("pressTarget", &Button::pressTarget)
        .field("pressOp", &Button::pressOp)
        .field("releaseTarget", &Button::releaseTarget)
        .field("releaseOp", &Button::releaseOp)
        .field("key", &Button::key)
        .op("click", &Button::click)
        .op("press", &Button::press)
        .op("release", &Button::release);
}

}  // namespace pr
