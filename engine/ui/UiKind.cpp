// The casts run once per component; the answer lives in the component's second kind slot.
#include "engine/ui/UiKind.h"

#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"

namespace pr {

namespace {
// Sorts a component into one UiKind by trying casts, stores the answer on the component, and
// searches an object's components by that answer, so later lookups only compare a number.
constexpr std::size_t kUiReader = 1;

// The first cast that succeeds decides, so a component that fits two of these classes gets the
// kind tested earlier.
UiKind classify(const Component& c) {
    if (dynamic_cast<const Image*>(&c)) return UiKind::Image;
    if (dynamic_cast<const RawImage*>(&c)) return UiKind::RawImage;
    if (dynamic_cast<const Text*>(&c)) return UiKind::Text;
    if (dynamic_cast<const CanvasGroup*>(&c)) return UiKind::CanvasGroup;
    if (dynamic_cast<const Button*>(&c)) return UiKind::Button;
    if (dynamic_cast<const Canvas*>(&c)) return UiKind::Canvas;
    if (dynamic_cast<const UIRect*>(&c)) return UiKind::UIRect;
    return UiKind::Other;
}
}  // namespace

UiKind uiKindOf(const Component& c) {
    // Zero means not classified yet. The enum starts at 1, so even Other is remembered and its
    // seven failed casts are not repeated.
    if (std::uint8_t k = c.cachedKind(kUiReader)) return static_cast<UiKind>(k);
    const UiKind k = classify(c);
    c.cacheKind(kUiReader, static_cast<std::uint8_t>(k));
    return k;
}

Component* firstOfUiKind(const SceneObject& obj, UiKind k) {
    for (std::size_t i = 0; i < obj.componentCount(); ++i)
        if (Component* c = obj.component(i); uiKindOf(*c) == k) return c;
    return nullptr;
}

}  // namespace pr
