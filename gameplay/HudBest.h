// The HUD's best-score label: "BEST 120", the stored best, or this run's score once it goes past it.
#pragma once

#include "engine/Behaviour.h"
#include "engine/ui/Text.h"

namespace pr {

class HudBest : public Behaviour {
public:
    Ref<Text> label;
    // What the label shows now.
    int shown = -1;

    void onFirstFrame() override;
    void onFrame() override;

private:
    int stored_ = 0;
};

}  // namespace pr
