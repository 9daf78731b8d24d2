// An outcome panel's report of the level: the run's score and the level's goal, filled as the panel comes up.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"
#include "flow/LevelJudge.h"

namespace pr {

class LevelResultText : public Behaviour {
public:
    // Found in the scene (the active level's) when not set.
    Ref<LevelJudge> judge;
    Ref<Text> score;
    Ref<Text> scoreShadow;
    Ref<Text> goal;

    void onEnable() override;
};

}  // namespace pr
