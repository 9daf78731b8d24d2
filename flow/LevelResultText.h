// An outcome panel's report of the level: the run's score, the level's goal and why a lost run ended, filled as the
// panel comes up.
#pragma once

#include <string>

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
    // Why the run ended (the Game Over panel); left empty while the run has no failure.
    Ref<Text> reason;

    void onEnable() override;

    // The reason line for the run as it ended (empty without a failure).
    static std::string why(const LevelJudge* judge);
};

}  // namespace pr
