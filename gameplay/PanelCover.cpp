// Works on the panel's own showing and hiding, never per frame; the time scale is the HUD's alone.
#include "gameplay/PanelCover.h"

#include "engine/ClassRegistry.h"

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
    for (std::size_t i = 0; i < covered.size() && i < saved_.size(); ++i)
        if (covered[i]) covered[i]->setAlpha(saved_[i]);
    saved_.clear();
}

PR_REGISTER(PanelCover) {
    c.field("covered", &PanelCover::covered);
}

}  // namespace pr
