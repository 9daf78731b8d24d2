// The in-scene loading panel's bar: full 10 s of game time after it starts empty.
#include "flow/loadinin.h"

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "flow/FillBar.h"

namespace pr {

namespace {
constexpr float kFillPerSecond = 0.1f;
}  // namespace

void loadinin::onFrame() {
    growFill(fillbar, kFillPerSecond);
}

PR_REGISTER(loadinin) {
    c.field("fillbar", &loadinin::fillbar);
}

}  // namespace pr
