// The bound operation may destroy or reload anything, so nothing here touches the button after calling it.
#include "engine/ui/Button.h"

#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/OpBinding.h"

namespace pr {

bool Button::clickable() const {
    const SceneObject& obj = object();
    if (!obj.activeInHierarchy() || !enabled() || !interactable) return false;
    if (!CanvasGroup::allowsInteraction(obj)) return false;
    const Canvas* canvas = Canvas::nearest(obj);
    return !canvas || canvas->enabled();
}

void Button::click() {
    if (!clickable()) return;
    OpBinding(clickTarget.get(), clickOp).call(clickArg, describe());
}

void Button::press() {
    if (!clickable()) return;
    held_ = true;
    OpBinding(pressTarget.get(), pressOp).call(0, describe());
}

void Button::release() {
    // A hold control must not stay held because a menu switched the button off mid-press.
    if (!held_ && !clickable()) return;
    held_ = false;
    OpBinding(releaseTarget.get(), releaseOp).call(0, describe());
}

bool Button::bindsClick(const std::string& op, std::optional<int> arg) const {
    return clickOp == op && (!arg || *arg == clickArg);
}

std::string Button::describe() const {
    return "Button '" + object().path() + "'";
}

}  // namespace pr
