// The briefing's goal line: the level's goal sentence, in the words the HUD and the outcome panels use.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"
#include "flow/LevelJudge.h"

namespace pr {

class BriefingGoal : public Behaviour {
public:
    // Found in the scene (the active level's) when not set.
    Ref<LevelJudge> judge;
    Ref<Text> label;

    // Filled once the level being played is known.
    bool filled = false;

    void onFrame() override;
};

}  // namespace pr
