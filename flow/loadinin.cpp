// The in-scene loading panel's bar: full 10 s of game time after it starts empty.
#include "flow/loadinin.h"

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"

namespace pr {

namespace {
constexpr float kFillPerSecond = 0.1f;
}  // namespace

void loadinin::onFrame() {
    if (!fillbar) return;
    fillbar->setFill(fillbar->fill() + static_cast<float>(Engine::get().time().deltaTime()) * kFillPerSecond);
}

PR_REGISTER(loadinin) {
    c.field("fillbar", &loadinin::fillbar);
}

}  // namespace pr
