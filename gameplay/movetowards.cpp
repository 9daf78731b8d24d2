// Drifts its object up its own y axis a fixed step every frame of running game time.
#include "gameplay/movetowards.h"

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "engine/Transform.h"

namespace pr {

namespace {
constexpr float kStepPerFrame = 0.05f;
}  // namespace

void movetowards::onFrame() {
    // A paused game holds the coin where it is: a still picture is not drawn again.
    if (!(Engine::get().time().deltaTime() > 0.0)) return;
    transform().translate(transform().up() * kStepPerFrame);
}

PR_REGISTER(movetowards) {}

}  // namespace pr
