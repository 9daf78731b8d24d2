// The run's record for the headless summary line: coins earned, targets passed and how the run ended.
#pragma once

#include <string>

#include "engine/Behaviour.h"

namespace pr {

class Engine;

class RunSummary : public Behaviour {
public:
    // What the session's runs add up to, kept by the engine (registered as statics of this class).
    struct Tally {
        // The record of the run now playing; none outside the play scene.
        Ref<RunSummary> current;
        // Play-scene runs started, the best score any of them reached, and what the finished ones added up to.
        int runs = 0;
        int bestScore = 0;
        int earlierCoins = 0;
        // Finished runs that a forbidden strike ended, and those that five passed targets ended.
        int strikeFails = 0;
        int passFails = 0;
    };
    static Tally& tally();

    // The stored coin balance when this run began.
    int startBalance = 0;
    // Empty while nothing has ended the run; else what did, e.g. "forbidden strike".
    std::string cause;

    void onCreate() override;
    void onFrame() override;
    void onDestroy() override;

    // Coins this run added to the stored balance.
    int coinsEarned() const;
    // "failed: forbidden strike", "failing: forbidden strike", "paused" or "still playing".
    std::string ending() const;
    // The game's part of the summary line after a headless run.
    static std::string text(Engine& engine);
};

}  // namespace pr
