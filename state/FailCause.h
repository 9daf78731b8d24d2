// Why a play-scene run failed, for the fail moment's feedback.
#pragma once

namespace pr {

enum class FailCause {
    none,
    // The pendulum struck a car without a coin while no shield was up.
    forbiddenHit,
    // Five coin cars got past the pendulum.
    targetsPassed,
};

}  // namespace pr
