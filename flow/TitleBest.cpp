// Read whenever the title panel shows: the menu is entered afresh after every run.
#include "flow/TitleBest.h"

#include <string>

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "state/BestScore.h"

namespace pr {

void TitleBest::onEnable() {
    if (label) label->text = "BEST " + std::to_string(BestScore::read(Engine::get().store()));
}

PR_REGISTER(TitleBest) {
    c.field("label", &TitleBest::label);
}

}  // namespace pr
