// What a component is to the UI walk and draw list, found once per component so the per-frame walk never casts.
#pragma once

#include <cstdint>

namespace pr {

class Component;
class SceneObject;

enum class UiKind : std::uint8_t { Other = 1, Image, RawImage, Text, CanvasGroup, Button, Canvas, UIRect };

// The kind of C, cached on the component after the first call.
UiKind uiKindOf(const Component& c);
// The first component of OBJ of kind K (enabled or not), or null.
Component* firstOfUiKind(const SceneObject& obj, UiKind k);

}  // namespace pr
