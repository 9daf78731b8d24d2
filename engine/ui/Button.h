// A clickable widget; its click, press and release call operations named in the scene on target objects.
#pragma once

#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"

namespace pr {

class SceneObject;

class Button : public Component {
public:
    bool interactable = true;
    // The image's colour while it cannot be clicked; left transparent, the image fades to half instead.
    Color disabledColor{0.0f, 0.0f, 0.0f, 0.0f};

    // Click: "ClassName.opName" on the first component of that class on the target; the int goes to ops that take one.
    Ref<SceneObject> clickTarget;
    std::string clickOp;
    int clickArg = 0;
    // Pointer down and up, for hold controls.
    Ref<SceneObject> pressTarget;
    std::string pressOp;
    Ref<SceneObject> releaseTarget;
    std::string releaseOp;
    // A key that works the button as a pointer would: down presses, up releases and clicks ("Space", "Escape").
    std::string key;

    // Active, enabled, interactable, not blocked by a canvas group, and its canvas (if any) enabled.
    bool clickable() const;
    void click();
    void press();
    // Also ends a press that went through while the button has since become unclickable.
    void release();
    bool held() const { return held_; }

    // Whether the binding names OP ("ClassName.opName"); ARG, when given, must match the click argument.
    bool bindsClick(const std::string& op, std::optional<int> arg) const;
    bool bindsPress(const std::string& op) const { return pressOp == op; }
    bool bindsRelease(const std::string& op) const { return releaseOp == op; }

private:
    std::string describe() const;
    bool held_ = false;
};

}  // namespace pr
