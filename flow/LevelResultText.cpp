// The panel sits on the object it fills, so enabling it is the moment the panel is shown.
#include "flow/LevelResultText.h"

#include <string>

#include "engine/ClassRegistry.h"
#include "flow/LevelGoalWords.h"
#include "state/FailWords.h"
#include "state/RunState.h"

namespace pr {

// Fills the panel's texts each time it is enabled, from the run state and the active level's
// judge. Each label is optional, and without a judge the goal line is emptied while score and
// reason are still written.
void LevelResultText::onEnable() {
    const std::string points = "Score " + std::to_string(RunState::current().score);
    if (score) score->text = points;
    if (scoreShadow) scoreShadow->text = points;
    if (!judge) judge = LevelGoalWords::activeJudge();
    if (goal) goal->text = judge ? LevelGoalWords::goal(*judge) : std::string();
    if (reason) reason->text = why(judge.get());
}

std::string LevelResultText::why(const LevelJudge* judge) {
    const RunState& run = RunState::current();
    // Only the shield cause reports shields taken; other causes pass the run's passes as the
    // count. Without a judge, the shield count and limit are both 0.
    const int count = run.failCause == FailCause::tooManyShields ? (judge ? judge->shields : 0) : run.carpass;
    return FailWords::reason(run.failCause, count, judge ? judge->maxShields : 0);
}

PR_REGISTER(LevelResultText) {
    c.field("judge", &LevelResultText::judge)
        .field("score", &LevelResultText::score)
        .field("scoreShadow", &LevelResultText::scoreShadow)
        .field("goal", &LevelResultText::goal)
        .field("reason", &LevelResultText::reason);
}

}  // namespace pr
