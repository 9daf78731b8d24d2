// The label's text is rebuilt only when a value it shows changes: each rebuild costs its glyph quads.
#include "flow/LevelGoalText.h"

#include <utility>

#include "engine/ClassRegistry.h"
#include "engine/SceneObject.h"
#include "engine/ShowObject.h"
#include "flow/LevelGoalWords.h"
#include "state/RunState.h"

namespace pr {

void LevelGoalText::onFrame() {
    if (!judge) judge = LevelGoalWords::activeJudge();
    if (!judge) return;
    const RunState& run = RunState::current();
    std::string text = LevelGoalWords::progress(*judge, run.score, run.carpass);
    if (text == shown && rebuilds > 0) return;
    shown = std::move(text);
    ++rebuilds;
    if (label) label->text = shown;
    show(pill, !shown.empty());
}

PR_REGISTER(LevelGoalText) {
    c.field("judge", &LevelGoalText::judge)
        .field("label", &LevelGoalText::label)
        .field("pill", &LevelGoalText::pill)
        .field("shown", &LevelGoalText::shown)
        .field("rebuilds", &LevelGoalText::rebuilds);
}

}  // namespace pr
