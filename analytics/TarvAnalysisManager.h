// The analytics dispatcher the ad code calls: ad kinds shown, no reward available; survives scene loads.
#pragma once

#include <string>

#include "analytics/AnalyticsType.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace pr {

class TarvAnalysisManager : public Behaviour {
public:
    // The class's statics, one set per engine (registered under these names).
    struct Statics {
        Ref<TarvAnalysisManager> Instance;
    };
    static Statics& statics();
    static TarvAnalysisManager* current();

    bool isFirstTime = true;
    bool isFirebaseInitialized = false;
    AnalyticsType analyticsType = AnalyticsType::ENGINE;

    void onCreate() override;
    void onEnable() override;

    // "Ads_Analysis" with one parameter: the game's version text = AD_TYPE.
    void AdAnalysis(const std::string& adType);
    void CustomeAdAnalysis(const std::string& adType);
    // "Mini_Events" with "Events" = EVENT_TYPE.
    void miniEvents(const std::string& eventType);
    void GameVersion() {}

private:
    // False (after a log line for NONE) when events go nowhere.
    bool sending() const;
    void facebookAnalysis() {}
    void firebaseAnalysis() {}
    void InitCallback() {}
    void OnHideGame(bool isGameShown);
};

}  // namespace pr
