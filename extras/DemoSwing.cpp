// A sine swing on game time, so pausing the game holds the pendulum where it is.
#include "extras/DemoSwing.h"

#include <cmath>

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace pr {

PR_REGISTER(DemoSwing) {
    c.field("amplitude", &DemoSwing::amplitude).field("period", &DemoSwing::period).field("passes", &DemoSwing::passes);
}

void DemoSwing::onFrame() {
    if (period <= 0.0f) return;
    float before = std::sin(phase_);
    phase_ += static_cast<float>(Engine::get().time().deltaTime()) * 2.0f * 3.14159265f / period;
    float after = std::sin(phase_);
    transform().setLocalEuler({0, 0, amplitude * after});
    if ((before < 0.0f) != (after < 0.0f)) {
        ++passes;
        debugLog("pendulum passes ", passes);
    }
}

}  // namespace pr
