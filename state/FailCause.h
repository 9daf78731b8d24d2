// Why a run failed, for the fail moment's feedback and the panels that name it.
#pragma once

namespace pr {

enum class FailCause {
    none,
    // The pendulum struck a car without a coin while no shield was up.
    forbiddenHit,
    // Too many coin cars got past the pendulum: the play HUD's five, or fewer when a level allows fewer.
    targetsPassed,
    // A level's run took more shields than the level allows.
    tooManyShields,
};

}  // namespace pr
