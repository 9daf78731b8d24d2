// Works on the panel's own showing and hiding, never per frame; the time scale is the HUD's alone.
#include "gameplay/PanelCover.h"

#include "engine/ClassRegistry.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

namespace pr {

void PanelCover::onEnable() {
    saved_.assign(covered.size(), 1.0f);
    for (std::size_t i = 0; i < covered.size(); ++i) {
        if (!covered[i]) continue;
        saved_[i] = covered[i]->alpha();
        covered[i]->setAlpha(0.0f);
    }
}

void PanelCover::onDisable() {
    World* w = world();
    for (std::size_t i = 0; i < covered.size() && i < saved_.size(); ++i) {
        if (!covered[i]) continue;
        // A panel still up over the same group keeps it hidden and gives back what this one found.
        PanelCover* still = nullptr;
        if (w)
            w->forEachObject([&](SceneObject& o) {
                if (!o.activeInHierarchy()) return true;
                PanelCover* other = o.getComponent<PanelCover>();
                if (!other || other == this) return true;
                for (std::size_t j = 0; j < other->covered.size() && j < other->saved_.size(); ++j)
                    if (other->covered[j].get() == covered[i].get()) {
                        other->saved_[j] = saved_[i];
                        still = other;
                    }
                return still == nullptr;
            });
        if (!still) covered[i]->setAlpha(saved_[i]);
    }
    saved_.clear();
}

PR_REGISTER(PanelCover) {
    c.field("covered", &PanelCover::covered);
}

}  // namespace pr
