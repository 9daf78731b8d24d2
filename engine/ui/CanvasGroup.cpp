// Groups combine up the parent chain: one non-interactable group switches off everything below it.
#include "engine/ui/CanvasGroup.h"

#include "engine/SceneObject.h"
#include "engine/ui/ClampUnit.h"

namespace pr {

void CanvasGroup::setAlpha(float a) {
    alpha_ = clampUnit(a);
}

bool CanvasGroup::allowsInteraction(const SceneObject& obj) {
    for (const SceneObject* o = &obj; o; o = o->parent())
        for (CanvasGroup* g : o->getComponents<CanvasGroup>())
            if (g->enabled() && !g->interactable) return false;
    return true;
}

}  // namespace pr
