// Drifts its object up its own y axis a fixed step every frame.
#include "gameplay/movetowards.h"

#include "engine/ClassRegistry.h"
#include "engine/Transform.h"

namespace pr {

namespace {
constexpr float kStepPerFrame = 0.05f;
}  // namespace

void movetowards::onFrame() {
    transform().translate(transform().up() * kStepPerFrame);
}

PR_REGISTER(movetowards) {}

}  // namespace pr
