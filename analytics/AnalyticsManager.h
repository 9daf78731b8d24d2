// The catalogue of further game events: one operation per event, each empty; nothing is sent.
#pragma once

#include <string>

#include "analytics/GenericSingletonClass.h"

namespace pr {

// Gives game code one object on which to report events, while every report ends in an empty body
// and changes no state. The base supplies the instance: Instance() finds or creates it, and it
// outlives scene loads. Callers therefore need no setup first, and their arguments are accepted
// and dropped.
class AnalyticsManager : public GenericSingletonClass<AnalyticsManager> {
public:
    // Unscoped, so the names belong to the class itself, as in AnalyticsManager::FREE_COINS, and
    // must not repeat in levelState below.
    enum rewardedstate {
        FREE_COINS = 0,
        EXTRA_LIFE = 1,
        POWER_INCREASE = 2,
        HEALTH_INCREASE = 3,
        UNLOCK_LEVEL = 4,
        NO_VIDEO = 5,
        UNLOCK_PLAYER = 6,
        DOUBLE_COINS = 7,
    };
    // The numbers are written out, so a state added in the middle leaves the others' values alone.
    enum levelState {
        LEVEL_STARTED = 0,
        LEVEL_ENDED = 1,
        HIGH_LEVEL_STARTED = 2,
        HIGH_LEVEL_ENDED = 3,
        OTHER_MODES = 4
    };

    bool TimeSpentAnalytics = true;

    void MoreGamesQuit() {}
    void MoreGamesCancel() {}
    void MoreGamesMore() {}
    void PrivacyPolicyConsentYes() {}
    void PrivacyPolicyConsentNo() {}
    void PrivacyPolicyDocumentReading() {}
    void HouseAdsNameEvent(const std::string&) {}
    void HouseAds_SpecificGameEvent_Click(const std::string&, const std::string&) {}
    void otherads(int) {}
    void adsServed(const std::string&) {}
    void currentVersion() {}
    void GameStartStatus() {}
    void InternetConnection(bool) {}
    void characterUnlock(int) {}
    void characterDeath(int, int) {}
    void miniEvents(const std::string&, const std::string&) {}
    // A plain int does not convert to rewardedstate, so callers pass a named value:
    // rewarded_watch(NO_VIDEO, 0, 0).
    void rewarded_watch(rewardedstate, int, int) {}
    void LevelStatus(levelState, int) {}
    void rateus() {}
    void moregames() {}
    void AdsLoadStatus(const std::string&) {}
    void InHouseLoadStatus(const std::string&) {}
    void languageSelect(const std::string&) {}
    void inAppPurchaseAnalytics(const std::string&, bool) {}
    void AutoFire(const std::string&, bool) {}
    void MatchesWon() {}
    void MatchesLoss() {}
    void NeverAskAgainForRemoveAds() {}
    void crossPromotionAnalysis(const std::string&) {}

private:
    void userTimeSpent() {}
};

}  // namespace pr
