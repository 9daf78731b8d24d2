// The ad layer's class-wide state: the game moment last asked for, run-time ad flags and the stored ad choices.
#pragma once

#include "state/AdFlags.h"

namespace pr {

class AdConstants {
public:
    // Game moments for full-screen ads; the values select the ad the controller shows.
    enum States {
        OnGameOver = 0,
        OnPlaying = 1,
        OnBecomeActive = 2,
        OnPause = 3,
        OnMainMenu = 4,
        OnMoreGames = 5,
        OnHalfSummaryMenu = 6,
        Default = 7,
        OnRewarded = 8,
        InternetCheck = 9,
    };

    // The class's statics (registered under these names), kept with the run state.
    using Statics = AdFlags;
    static Statics& statics();

    static bool shouldDisplayAds();
    static void disableAds();
    static bool shouldDisplayRateMenu();
    static void userHasRatedApp();
    static bool shouldDisplayCPMenu();
    static void userHasClickedCrossPromo();
    static bool userConsentFunc();

private:
    // Clears a stored choice, saves it, and has the controller (if any) hide the banner.
    static void clearChoice(const char* key);
};

}  // namespace pr
