// The one place a level's goal is put into words: the briefing and outcome panels' goal sentence and the HUD's live
// progress line name the same terms, in the same order, with the same numbers.
#pragma once

#include <string>

#include "flow/LevelJudge.h"

namespace pr {

class LevelGoalWords {
public:
    // "Coin cars 2/5 · Missed 1/3 · Survive 0:12/0:30": only the terms the level uses, with this run's values.
    static std::string progress(const LevelJudge& judge, int score, int passes);
    // "Goal: strike 5 coin cars, miss at most 3"; empty for a level without goals or limits.
    static std::string goal(const LevelJudge& judge);
    // Whole seconds as "m:ss".
    static std::string clock(float seconds);
    // The judge of the level being played: the first active one in the scene, or null.
    static LevelJudge* activeJudge();
};

}  // namespace pr
