// Spins its object a fixed angle every frame about the chosen local axes, x then y then z.
#include "gameplay/WheelMover.h"

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "engine/Transform.h"

namespace pr {

void WheelMover::onFrame() {
    // A paused game holds the spin: a still picture is not drawn again.
    if (!(Engine::get().time().deltaTime() > 0.0)) return;
    // Per frame, not per second: the spin speed follows the frame rate.
    const float angle = direction * turnSpeed;
    if (X) transform().rotateLocal({angle, 0, 0});
    if (Y) transform().rotateLocal({0, angle, 0});
    if (Z) transform().rotateLocal({0, 0, angle});
}

PR_REGISTER(WheelMover) {
    c.field("turnSpeed", &WheelMover::turnSpeed)
        .field("X", &WheelMover::X)
        .field("Y", &WheelMover::Y)
        .field("Z", &WheelMover::Z)
        .field("direction", &WheelMover::direction);
}

}  // namespace pr
