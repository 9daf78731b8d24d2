// The autoplay bot seated in the play scene, so session scripts can let it play: it acts while the switch is on.
#pragma once

#include "engine/Behaviour.h"
#include "gameplay/Autoplay.h"

namespace pr {

class AutoplayPlayer : public Behaviour {
public:
    // The switch, one per engine: off unless a script turns it on; the --autoplay flag drives its own bot instead.
    struct Switch {
        bool on = false;
    };
    static bool& on();

    void onFrame() override;

    int releases() const { return bot_.releases(); }
    int adsClosed() const { return bot_.adsClosed(); }
    int pauses() const { return bot_.pauses(); }
    // Seconds into each run after which the bot pauses once (0: never); soak runs use it to see pause ads.
    float pauseAfter = 0.0f;

private:
    Autoplay bot_;
};

}  // namespace pr
