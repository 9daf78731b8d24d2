// Ad events go to the engine's analytics service, under a parameter named after the game's version.
#include "analytics/TarvAnalysisManager.h"

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace pr {

// Turns ad events into sends on the engine's analytics service, provided the chosen target is
// ENGINE. The Instance slot lives in the engine and is filled by onCreate, so current() gives null
// before that. Each send passes sending() first and only then reads the platform and the clock.
TarvAnalysisManager::Statics& TarvAnalysisManager::statics() {
    return Engine::get().slot<Statics>();
}

TarvAnalysisManager* TarvAnalysisManager::current() {
    return statics().Instance.get();
}

// The newest object takes the slot, and an earlier one is not destroyed, unlike in
// GenericSingletonClass.
void TarvAnalysisManager::onCreate() {
    statics().Instance = this;
    Engine::get().keepAcrossScenes(&object());
}

// Enabling again restores ENGINE, so a NONE set earlier lasts only until then.
void TarvAnalysisManager::onEnable() {
    analyticsType = AnalyticsType::ENGINE;
}

bool TarvAnalysisManager::sending() const {
    if (analyticsType == AnalyticsType::NONE) {
        debugLog("No analytics sent");
        return false;
    }
    // The other services have no sending path: their events are dropped.
    return analyticsType == AnalyticsType::ENGINE;
}

void TarvAnalysisManager::AdAnalysis(const std::string& adType) {
    if (!sending()) return;
    Engine& e = Engine::get();
    // The version is the parameter's key: with version "1.2" and adType "video" the event carries
    // 1.2 = video.
    e.analytics().send("Ads_Analysis", {{e.platform().version(), adType}}, e.time().realTime());
}

void TarvAnalysisManager::CustomeAdAnalysis(const std::string& adType) {
    AdAnalysis(adType);
}

void TarvAnalysisManager::miniEvents(const std::string& eventType) {
    if (!sending()) return;
    Engine& e = Engine::get();
    e.analytics().send("Mini_Events", {{"Events", eventType}}, e.time().realTime());
}

// True sets the scale to exactly 1, whatever it was before; false freezes game time.
void TarvAnalysisManager::OnHideGame(bool isGameShown) {
    Engine::get().time().setTimeScale(isGameShown ? 1.0 : 0.0);
}

PR_REGISTER(TarvAnalysisManager) {
    c.staticField("Instance", []() -> Ref<TarvAnalysisManager>& { return TarvAnalysisManager::statics().Instance; })
        .field("isFirstTime", &TarvAnalysisManager::isFirstTime)
        .field("isFirebaseInitialized", &TarvAnalysisManager::isFirebaseInitialized)
        .field("analyticsType", &TarvAnalysisManager::analyticsType)
        .op("GameVersion", &TarvAnalysisManager::GameVersion);
}

}  // namespace pr
