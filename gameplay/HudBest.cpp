// The label's text is rebuilt only when the number it shows changes.
#include "gameplay/HudBest.h"

#include <algorithm>
#include <string>

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "state/BestScore.h"
#include "state/RunState.h"

namespace pr {

void HudBest::onFirstFrame() {
    stored_ = BestScore::read(Engine::get().store());
}

void HudBest::onFrame() {
    const int best = std::max(stored_, RunState::current().score);
    if (best == shown) return;
    shown = best;
    if (label) label->text = "BEST " + std::to_string(best);
}

PR_REGISTER(HudBest) {
    c.field("label", &HudBest::label).field("shown", &HudBest::shown);
}

}  // namespace pr
