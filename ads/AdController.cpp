// Game moments to full-screen ads through the ad unit manager; the scene-advance hook after one real second.
#include "ads/AdController.h"

#include "ads/AdmobAdListener.h"
#include "analytics/TarvAnalysisManager.h"
#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"

namespace pr {

namespace {
// Turns a game moment into a call on the ad unit manager, subject to the stored ad choice, and
// passes rewarded-ad outcomes and the scene advance on to subscribers. A moment is first written
// to the shared flags and then read back by the state switch, so the switch can also be run alone
// on the last moment. The manager is looked up at each use and may be absent, in which case the
// step is skipped. Creation starts the routine that waits this many real seconds before asking for
// the next scene.
constexpr double kNextSceneRealSeconds = 1.0;
}  // namespace

AdController::Statics& AdController::statics() {
    return Engine::get().slot<Statics>();
}

AdController* AdController::current() {
    return statics().instance.get();
}

void AdController::onCreate() {
    statics().instance = this;
    Engine::get().keepAcrossScenes(&object());
    startRoutine("LoadingNextScene");
}

AdmobAdListener* AdController::manager(const char* step) {
    AdmobAdListener* m = AdmobAdListener::current();
    if (!m) debugLog("AdController: no ad unit manager, ", step, " skipped");
    return m;
}

void AdController::ShowFullScreenAd(int currentState) {
    AdConstants::statics().currentState = currentState;
    ChangeState();
}

void AdController::ChangeState() {
    const int state = AdConstants::statics().currentState;
    // Every moment but OnMoreGames needs the stored choice, rewarded ads included. Once ads are
    // disabled, OnRewarded stops here too, and a pause no longer advances the count.
    if (state != AdConstants::OnMoreGames && !AdConstants::shouldDisplayAds()) return;
    switch (state) {
        case AdConstants::OnGameOver:
        case AdConstants::OnHalfSummaryMenu:
            if (AdmobAdListener* m = manager("the video interstitial")) m->ShowVideoAd();
            break;
        case AdConstants::OnPause:
            // The count moves on whether or not an ad was ready.
            if (AdmobAdListener* m = manager("the pause interstitial")) {
                // With the starting value 1, the first pause gives 1 % 2 == 1 and a static ad, the
                // second gives 2 % 2 == 0 and a video, and the third a static ad again.
                if (staticAdCount % 2 == 1)
                    m->ShowStaticAd();
                else
                    m->ShowVideoAd();
            }
            // This stands outside the manager test, so a pause without a manager still uses up its
            // turn.
            ++staticAdCount;
            break;
        case AdConstants::OnMainMenu:
            if (AdmobAdListener* m = manager("the static interstitial")) m->ShowStaticAd();
            break;
        case AdConstants::OnRewarded:
            if (AdmobAdListener* m = manager("the rewarded ad")) m->ShowRewardedAd();
            break;
        // OnPlaying, OnBecomeActive, OnMoreGames, Default, InternetCheck and numbers outside the
        // enum end here with no ad.
        default:
            break;
    }
}

void AdController::ShowBannerAd() {
    if (!AdConstants::shouldDisplayAds()) return;
    if (AdmobAdListener* m = manager("ShowBannerAd")) m->ShowBannerAd();
}

// Unlike ShowBannerAd this does not look at the stored choice: clearing that choice is one of the
// ways here, and the banner must still come down.
void AdController::HideBannerAd() {
    if (AdmobAdListener* m = manager("HideBannerAd")) m->HideBannerAd();
}

void AdController::GaveReward() {
    // Subscribers run before the flag is cleared, so during the event they can still read
    // sawRewardedAd as the reward step left it.
    statics().gaveRewardMethod.raise();
    AdConstants::statics().sawRewardedAd = false;
}

void AdController::CancelRewardedAd() {
    statics().cancelRewardedAdMethod.raise();
}

void AdController::NoRewardedAdAvailable() {
    Statics& s = statics();
    // With nobody subscribed the analytics call is left out as well, so NO_REWARD counts only the
    // misses a subscriber was told about.
    if (s.noRewardedVideoMethod.empty()) return;
    s.noRewardedVideoMethod.raise();
    if (TarvAnalysisManager* a = TarvAnalysisManager::current())
        a->AdAnalysis("NO_REWARD");
    else
        debugLog("AdController: no analytics dispatcher, NO_REWARD not reported");
}

void AdController::LoadScene() {
    Statics& s = statics();
    if (s.loadNextScene.empty()) {
        debugLog(
            "You might haven't written code for scene loading in PluginCallBackManager like I did in "
            "SceneLoadingScript.");
        debugLog("-> Add SceneLoadingScript Logic in PluginCallBackManager");
        return;
    }
    s.loadNextScene.raise();
}

// Needs a manager, its loadRewardedAd switch and the flag that its load events keep. The unit
// itself is not asked here.
bool AdController::isRewardedVideoAvailable() {
    const AdmobAdListener* m = AdmobAdListener::current();
    if (m && m->loadRewardedAd && m->isAdmobRewardedAdLoaded()) {
        debugLog("rewarded Available");
        return true;
    }
    debugLog("rewarded not available");
    return false;
}

Routine AdController::LoadingNextScene() {
    // Real time: a loading screen moves on even while the game is paused.
    co_await waitRealSeconds(kNextSceneRealSeconds);
    LoadScene();
}

PR_REGISTER(AdController) {
    c.staticField("instance", []() -> Ref<AdController>& { return AdController::statics().instance; })
        .field("staticAdCount", &AdController::staticAdCount)
        .field("internetAvailable", &AdController::internetAvailable)
        .op("ShowFullScreenAd", &AdController::ShowFullScreenAd)
        .op("ChangeState", &AdController::ChangeState)
        .op("ShowBannerAd", &AdController::ShowBannerAd)
        .op("HideBannerAd", &AdController::HideBannerAd)
        .op("ShowAdaptiveBannerAd", &AdController::ShowAdaptiveBannerAd)
        .op("HideAdaptiveBannerAd", &AdController::HideAdaptiveBannerAd)
        .op("showNativeBannerAd", &AdController::showNativeBannerAd)
        .op("hideNativeBannerAd", &AdController::hideNativeBannerAd)
        .op("ShowMoreGames", &AdController::ShowMoreGames)
        .op("PromptRateMenu", &AdController::PromptRateMenu)
        .op("GaveReward", &AdController::GaveReward)
        .op("CancelRewardedAd", &AdController::CancelRewardedAd)
        .op("NoRewardedAdAvailable", &AdController::NoRewardedAdAvailable)
        .op("LoadScene", &AdController::LoadScene)
        .op("isRewardedVideoAvailable", &AdController::isRewardedVideoAvailable)
        .routine("LoadingNextScene", &AdController::LoadingNextScene);
}

}  // namespace pr
