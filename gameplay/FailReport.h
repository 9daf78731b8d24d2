// The fail panel's report: why the run ended, its score against the best (raising it), the coins it earned, the
// balance and how far it is to the next pendulum.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Connection.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace pr {

class FailReport : public Behaviour {
public:
    Ref<Text> title;
    Ref<Text> titleShadow;
    Ref<Text> reason;
    Ref<Text> reasonShadow;
    Ref<Text> scoreValue;
    Ref<Text> bestValue;
    Ref<Text> coinsValue;
    Ref<Text> balanceValue;
    Ref<SceneObject> newBestBanner;
    Ref<Text> unlockName;
    Ref<Text> unlockValue;
    Ref<Image> unlockBar;

    // Set when the run has failed: whether it set a new best, and the best after it.
    bool reported = false;
    bool newBest = false;
    int best = 0;

    void onCreate() override;

    // Fills the panel from the run as it ended; the best is raised once per run.
    void report();

private:
    Connection onFail_;
};

}  // namespace pr
