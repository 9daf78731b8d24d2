// Fades a UI subtree and switches its interaction off as a whole.
#pragma once

#include "engine/Component.h"

namespace pr {

class SceneObject;

class CanvasGroup : public Component {
public:
    bool interactable = true;
    bool blocksRaycasts = true;

    float alpha() const { return alpha_; }
    // Clamped to 0..1; NaN becomes 0.
    void setAlpha(float a);

    // False when an enabled group on OBJ or any ancestor is not interactable.
    static bool allowsInteraction(const SceneObject& obj);

private:
    float alpha_ = 1.0f;
};

}  // namespace pr
