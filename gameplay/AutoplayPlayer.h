// The autoplay bot seated in the play scene, so session scripts can let it play: it acts while the switch is on.
#pragma once

#include "engine/Behaviour.h"
#include "gameplay/Autoplay.h"

namespace pr {

class AutoplayPlayer : public Behaviour {
public:
    // Off unless a script turns it on; the --autoplay flag drives its own bot instead.
    static bool on;

    void onFrame() override;

    int releases() const { return bot_.releases(); }

private:
    Autoplay bot_;
};

}  // namespace pr
