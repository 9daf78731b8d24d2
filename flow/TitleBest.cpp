// Read whenever the title panel shows: the menu is entered afresh after every run.
#include "flow/TitleBest.h"

#include <string>

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "state/BestScore.h"
#include "state/GroupedNumber.h"

namespace pr {

void TitleBest::onEnable() {
    if (label) label->text = "BEST " + GroupedNumber::of(BestScore::read(Engine::get().store()));
}

PR_REGISTER(TitleBest) {
    c.field("label", &TitleBest::label);
}

}  // namespace pr
