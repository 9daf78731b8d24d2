// Each facade operation is a thin rule over the ad unit manager, with the facade's own no-ads switch.
#include "ads/AdsManager.h"

#include "ads/AdmobAdListener.h"
#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace pr {

namespace {
// Passes the game's ad requests on to the current AdmobAdListener, which is looked up on each call
// rather than stored. With no manager, a request becomes a logged no-op and a query answers false
// without that log line. The removeAds switch is tested inside individual operations, not in this
// shared lookup, so each method has to be read for whether it applies. A facade publishes itself
// in the per-engine statics when created, and current() hands it out from then on.
AdmobAdListener* manager(const char* step) {
    AdmobAdListener* m = AdmobAdListener::current();
    if (!m) debugLog("AdsManager: no ad unit manager, ", step, " skipped");
    return m;
}
}  // namespace

AdsManager::Statics& AdsManager::statics() {
    return Engine::get().slot<Statics>();
}

AdsManager* AdsManager::current() {
    return statics().instance.get();
}

void AdsManager::onCreate() {
    // The last facade created wins: a second one replaces the first here without any check.
    statics().instance = this;
}

void AdsManager::onFirstFrame() {
    Engine::get().keepAcrossScenes(&object());
}

void AdsManager::RequestBanner() {
    // Tested before the lookup, so with ads removed a missing manager isn't logged either.
    if (removeAds) return;
    if (AdmobAdListener* m = manager("RequestBanner")) m->ShowBannerAd();
}

// Works whatever removeAds says, so a banner already on screen can still be taken down after the
// switch is set.
void AdsManager::RemoveBanner() {
    if (AdmobAdListener* m = manager("RemoveBanner")) m->HideBannerAd();
}

bool AdsManager::staticLoaded() const {
    const AdmobAdListener* m = AdmobAdListener::current();
    return m && m->IsStaticAdAvailAble();
}

bool AdsManager::IsInterstitialAvailable() const {
    return !removeAds && staticLoaded();
}

bool AdsManager::isMenuAdReadyToShow() const {
    return IsInterstitialAvailable();
}

// Accepts either kind of ad: with a video loaded and no static ad this gives true, while
// isMenuAdReadyToShow gives false because it counts static ads only.
bool AdsManager::isGamePlayAdReadyToShow() const {
    if (removeAds) return false;
    const AdmobAdListener* m = AdmobAdListener::current();
    return m && (m->IsVideoAdAvailAble() || m->IsStaticAdAvailAble());
}

bool AdsManager::isAdReady() const {
    const AdmobAdListener* m = AdmobAdListener::current();
    return m && m->IsRewardedAdLoaded();
}

void AdsManager::RequestInterstitial() {
    if (AdmobAdListener* m = manager("RequestInterstitial")) m->RequestIntertialVideoAd();
}

void AdsManager::showChartBoostInterstial() {
    if (removeAds) return;
    if (AdmobAdListener* m = manager("showChartBoostInterstial")) m->ShowStaticAd();
}

void AdsManager::showStaticIntertial() {
    if (AdmobAdListener* m = manager("showStaticIntertial")) m->ShowStaticAd();
}

void AdsManager::ShowPlacementAd() {
    AdmobAdListener* m = manager("ShowPlacementAd");
    if (!m) return;
    // Video comes first; the static ad is the fallback, and showStaticIntertial looks the manager
    // up again for itself.
    if (m->IsVideoAdAvailAble())
        m->ShowVideoAd();
    else
        showStaticIntertial();
}

void AdsManager::ShowRewardedAdd() {
    AdmobAdListener* m = manager("ShowRewardedAdd");
    // A rewarded ad that isn't loaded ends the call silently, so a caller that needs to tell the
    // player should ask isAdReady first.
    if (m && m->IsRewardedAdLoaded()) m->ShowRewardedAd();
}

// Clears just the three flags; adsCounter, count, Zone_ID and instance keep their values.
void AdsManager::ResetBols() {
    Statics& s = statics();
    s.isUnLockLevel = false;
    s.isRevive = false;
    s.isShowMenuAd = false;
}

PR_REGISTER(AdsManager) {
    // The accessors fetch the statics on every call, so a registered name follows the engine that
    // is current at that moment.
    c.staticField("Zone_ID", []() -> std::string& { return AdsManager::statics().Zone_ID; })
        .staticField("adsCounter", []() -> int& { return AdsManager::statics().adsCounter; })
        .staticField("count", []() -> int& { return AdsManager::statics().count; })
        .staticField("instance", []() -> Ref<AdsManager>& { return AdsManager::statics().instance; })
        .staticField("isShowMenuAd", []() -> bool& { return AdsManager::statics().isShowMenuAd; })
        .staticField("isUnLockLevel", []() -> bool& { return AdsManager::statics().isUnLockLevel; })
        .staticField("isRevive", []() -> bool& { return AdsManager::statics().isRevive; })
        .field("testMode", &AdsManager::testMode)
        .field("removeAds", &AdsManager::removeAds)
        .readOnly("IsInterstitialAvailable", &AdsManager::IsInterstitialAvailable)
        .readOnly("isMenuAdReadyToShow", &AdsManager::isMenuAdReadyToShow)
        .readOnly("isGamePlayAdReadyToShow", &AdsManager::isGamePlayAdReadyToShow)
        .readOnly("isAdReady", &AdsManager::isAdReady)
        .op("RequestBanner", &AdsManager::RequestBanner)
        .op("RemoveBanner", &AdsManager::RemoveBanner)
        .op("RequestInterstitial", &AdsManager::RequestInterstitial)
        .op("showChartBoostInterstial", &AdsManager::showChartBoostInterstial)
        .op("showStaticIntertial", &AdsManager::showStaticIntertial)
        .op("ShowPlacementAd", &AdsManager::ShowPlacementAd)
        .op("ShowRewardedAdd", &AdsManager::ShowRewardedAdd)
        .op("ResetBols", &AdsManager::ResetBols)
        .op("NoRewardedAdAvailable", &AdsManager::NoRewardedAdAvailable);
}

}  // namespace pr
