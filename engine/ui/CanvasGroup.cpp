// Groups combine up the parent chain: one non-interactable group switches off everything below it.
#include "engine/ui/CanvasGroup.h"

#include "engine/SceneObject.h"
#include "engine/ui/ClampUnit.h"

namespace pr {

void CanvasGroup::setAlpha(float a) {
    alpha_ = clampUnit(a);
}

bool CanvasGroup::allowsInteraction(const SceneObject& obj) {
    // Looked at in place: a list of each object's groups would be made and freed every frame.
    for (const SceneObject* o = &obj; o; o = o->parent()) {
        // Most objects have no group, and the look-up remembers that.
        if (!o->getComponent<CanvasGroup>()) continue;
        for (std::size_t i = 0; i < o->componentCount(); ++i)
            if (const auto* g = dynamic_cast<const CanvasGroup*>(o->component(i));
                g && g->enabled() && !g->interactable)
                return false;
    }
    return true;
}

}  // namespace pr
