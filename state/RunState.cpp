// The run state lives in the engine, so it ends with it and a test's new engine needs no resets.
#include "state/RunState.h"

#include "engine/Engine.h"
#include "state/SaturatedSum.h"

namespace pr {

RunState& RunState::current() {
    return of(Engine::get());
}

RunState& RunState::of(Engine& engine) {
    return engine.slot<RunState>();
}

void RunState::addScore(int amount) {
    score = SaturatedSum::of(score, amount);
}

}  // namespace pr
