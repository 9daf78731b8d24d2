// A panel that hides what would show through its dim backdrop: the listed groups are faded out while it is up.
#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/CanvasGroup.h"

namespace pr {

class PanelCover : public Behaviour {
public:
    // What lies under the panel and must not show through it (the first-run help card).
    std::vector<Ref<CanvasGroup>> covered;

    void onEnable() override;
    void onDisable() override;

private:
    // Each covered group's alpha when the panel came up, given back when it goes.
    std::vector<float> saved_;
};

}  // namespace pr
