// Delays of the play scene that more than one class keeps to (game seconds).
#pragma once

namespace pr {

struct PlayTimings {
    // A picked-up shield protects the pendulum this long.
    static constexpr double kShieldSeconds = 7.0;
    // A struck car's or the striker's collider comes back on this long after it was switched off.
    static constexpr double kColliderBackDelay = 0.3;
};

}  // namespace pr
