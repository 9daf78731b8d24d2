// The run's record for the headless summary line: coins earned, targets passed and how the run ended.
#pragma once

#include <string>

#include "engine/Behaviour.h"

namespace pr {

class Engine;

class RunSummary : public Behaviour {
public:
    // The record of the run now playing; none outside the play scene.
    static Ref<RunSummary> current;
    // Play-scene runs started in this process, the best score any of them reached, and what the finished ones
    // added up to.
    static int runs;
    static int bestScore;
    static int earlierCoins;
    // Finished runs that a forbidden strike ended, and those that five passed targets ended.
    static int strikeFails;
    static int passFails;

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
