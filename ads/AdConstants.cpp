// Stored choices read per request; clearing one saves it at once and hides the banner through the controller.
#include "ads/AdConstants.h"

#include "ads/AdController.h"
#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "state/StoredChoice.h"

namespace pr {

// Reads yes-or-no choices from the engine's store on each call and passes the run-time flags
// through from AdFlags::current(), so nothing is cached here. Three of the choices can also be
// cleared, and those calls share one helper that clears the key and then hides the banner. The
// registration at the end exposes the flags, the choices and the clearing calls by name.
AdConstants::Statics& AdConstants::statics() {
    return AdFlags::current();
}

bool AdConstants::shouldDisplayAds() {
    return StoredChoice::yes(Engine::get().store(), StoredChoice::kAds);
}
void AdConstants::disableAds() {
    clearChoice(StoredChoice::kAds);
}
bool AdConstants::shouldDisplayRateMenu() {
    return StoredChoice::yes(Engine::get().store(), StoredChoice::kRateMenu);
}
void AdConstants::userHasRatedApp() {
    clearChoice(StoredChoice::kRateMenu);
}
bool AdConstants::shouldDisplayCPMenu() {
    return StoredChoice::yes(Engine::get().store(), StoredChoice::kCrossPromoMenu);
}
void AdConstants::userHasClickedCrossPromo() {
    clearChoice(StoredChoice::kCrossPromoMenu);
}
bool AdConstants::userConsentFunc() {
    return StoredChoice::yes(Engine::get().store(), StoredChoice::kUserConsent);
}

// The banner is hidden whichever key is cleared, so a rating or a cross-promotion click takes it
// down too, not only disabling the ads.
void AdConstants::clearChoice(const char* key) {
    // The store comes first, so the choice is cleared even when there is no controller to hide
    // anything.
    StoredChoice::clear(Engine::get().store(), key);
    // Without a controller the banner stays where it is.
    if (AdController* c = AdController::current()) c->HideBannerAd();
}

PR_REGISTER(AdConstants) {
// #member turns the name into the registered string, so renaming a flag also changes the name it
// is looked up by. The lambda fetches the flags at each access instead of holding on to one set.
#define PR_AD_STATIC(member) \
    c.staticField(           \
        #member, []() -> auto& { return AdConstants::statics().member; });
    PR_AD_STATIC(currentState)
    PR_AD_STATIC(adAfterPlay)
    PR_AD_STATIC(isfirstTime)
    PR_AD_STATIC(isLowEndDevice)
    PR_AD_STATIC(limitAds)
    PR_AD_STATIC(showAd)
    PR_AD_STATIC(showBannerAd)
    PR_AD_STATIC(isRewardedAd)
    PR_AD_STATIC(sawRewardedAd)
    PR_AD_STATIC(sawCompleteRewardedAd)
    PR_AD_STATIC(adSwitch)
    PR_AD_STATIC(shouldBannerShowInMatch)
    PR_AD_STATIC(isUiOverNgui)
    PR_AD_STATIC(shouldShowRateMenu)
#undef PR_AD_STATIC
    c.staticValue("shouldDisplayAds", &AdConstants::shouldDisplayAds)
        .staticValue("shouldDisplayRateMenu", &AdConstants::shouldDisplayRateMenu)
        .staticValue("shouldDisplayCPMenu", &AdConstants::shouldDisplayCPMenu)
        .staticValue("userConsentFunc", &AdConstants::userConsentFunc)
        .staticOp("disableAds", &AdConstants::disableAds)
        .staticOp("userHasRatedApp", &AdConstants::userHasRatedApp)
        .staticOp("userHasClickedCrossPromo", &AdConstants::userHasClickedCrossPromo);
}

}  // namespace pr
