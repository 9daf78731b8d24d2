// The level setup activates the level at its first frame, so the line is filled at the first frame that finds it.
#include "flow/BriefingGoal.h"

#include "engine/ClassRegistry.h"
#include "flow/LevelGoalWords.h"

namespace pr {

void BriefingGoal::onFrame() {
    if (filled) return;
    if (!judge) judge = LevelGoalWords::activeJudge();
    if (!judge) return;
    filled = true;
    if (label) label->text = LevelGoalWords::goal(*judge);
}

PR_REGISTER(BriefingGoal) {
    c.field("judge", &BriefingGoal::judge).field("label", &BriefingGoal::label).field("filled", &BriefingGoal::filled);
}

}  // namespace pr
