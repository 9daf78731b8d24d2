// The autoplay bot seated in the play scene, so session scripts can let it play: it acts while the switch is on.
#pragma once

#include "engine/Behaviour.h"
#include "gameplay/Autoplay.h"

namespace pr {

class AutoplayPlayer : public Behaviour {
public:
    // One per engine, across runs: the switch (off unless a script turns it on; the --autoplay flag drives its own
    // bot instead), when the bot pauses in each run, and what the bots of every run have done.
    struct Settings {
        bool on = false;
        // Seconds into each run after which the bot pauses once (0: never); soak runs use it to see pause ads.
        float pauseAfter = 0.0f;
        int pauses = 0;
        int adsClosed = 0;
    };
    static Settings& settings();
    static bool& on();

    void onFrame() override;

    int releases() const { return bot_.releases(); }

private:
    Autoplay bot_;
};

}  // namespace pr
