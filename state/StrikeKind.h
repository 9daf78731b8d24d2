// What a pendulum contact was, for the feedback that follows it.
#pragma once

namespace pr {

enum class StrikeKind {
    // A coin car: 10 coins.
    target,
    // A car without a coin while the shield was up: 50 coins.
    shieldedHit,
    // The bonus bag: 100 coins.
    bonus,
    // The shield carrier: the shield goes up.
    shieldPickup,
    // A car without a coin and no shield: the run is lost.
    crash,
};

}  // namespace pr
