// The label's text is rebuilt only when a value it shows changes: each rebuild costs its glyph quads.
#include "flow/LevelGoalText.h"

#include <utility>

#include "engine/ClassRegistry.h"
#include "engine/SceneObject.h"
#include "engine/ShowObject.h"
#include "engine/ui/UIRect.h"
#include "flow/LevelGoalWords.h"
#include "state/RunState.h"

namespace pr {

// Each frame this compares the run's score and passes, and the judge's strikes, shields and whole
// seconds, with the values last drawn. Only a change leads to new wording from LevelGoalWords,
// which goes to the label and then decides whether the pill shows and how wide it is. Until a
// judge is found nothing is drawn, and the search repeats every frame.
void LevelGoalText::onFrame() {
    if (!judge) judge = LevelGoalWords::activeJudge();
    if (!judge) return;
    const RunState& run = RunState::current();
    // The remembered values start at 0, as a fresh run's do, so the rebuild count forces the first
    // build.
    if (rebuilds > 0 && sameAsShown(run.score, run.carpass)) return;
    shownScore_ = run.score;
    shownPasses_ = run.carpass;
    shownStrikes_ = judge->strikes;
    shownShields_ = judge->shields;
    shownSecond_ = static_cast<int>(judge->elapsed);
    std::string text = LevelGoalWords::progress(*judge, run.score, run.carpass);
    // A changed value need not change the words: without a survive goal, a new second gives the
    // same text.
    if (text == shown && rebuilds > 0) return;
    shown = std::move(text);
    ++rebuilds;
    if (label) label->text = shown;
    show(pill, !shown.empty());
    fitPill();
}

bool LevelGoalText::sameAsShown(int score, int passes) const {
    return score == shownScore_ && passes == shownPasses_ && judge->strikes == shownStrikes_ &&
           judge->shields == shownShields_ && static_cast<int>(judge->elapsed) == shownSecond_;
}

void LevelGoalText::fitPill() {
    if (!pill || charWidth <= 0.0f) return;
    UIRect* rect = pill->getComponent<UIRect>();
    if (!rect) return;
    // Characters, not bytes: the separator dot takes two.
    int chars = 0;
    for (const char ch : shown)
        if ((static_cast<unsigned char>(ch) & 0xC0u) != 0x80u) ++chars;
    // "No misses" has 9 characters, so a charWidth of 10 and a padding of 20 give 110.
    rect->size.x = static_cast<float>(chars) * charWidth + padding;
}

PR_REGISTER(LevelGoalText) {
    c.field("judge", &LevelGoalText::judge)
        .field("label", &LevelGoalText::label)
        .field("pill", &LevelGoalText::pill)
        .field("charWidth", &LevelGoalText::charWidth)
        .field("padding", &LevelGoalText::padding)
        .field("shown", &LevelGoalText::shown)
        .field("rebuilds", &LevelGoalText::rebuilds);
}

}  // namespace pr
