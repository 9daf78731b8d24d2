// The banner and the native banner: made once, shown and hidden, moved for play; each sits on its backdrop.
#include "ads/AdConstants.h"
#include "ads/AdmobAdListener.h"
#include "ads/BgManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace pr {

// Creates each banner at most once, on request, and afterwards only shows, hides or moves it. Load
// events arrive through the SDK and are queued to the main thread, where the normal banner either
// gets its backdrop or is hidden, and the native one is always hidden until asked for. Showing a
// banner that does not exist yet only requests it, and only with internet. The backdrop is
// optional, and each use of it tests for its manager first.
void AdmobAdListener::RequestBannerAd() {
    if (bannerView) return;
    if (isSmartBanner) adSize = AdSize::smartBanner();
    bannerView = Engine::get().ads().createBanner(admobBanner, adSize, static_cast<int>(bannerPosition));
    role(*bannerView, "banner");
    bannerView->load(AdRequest{});
    AdEvents events;
    Ref<AdmobAdListener> self = self_;
    MainThreadQueue* queue = &engine_->mainThread();
    // Hiding the banner and placing its backdrop change scene objects: that waits for the main thread.
    events.loaded = [self, queue] {
        queue->post([self] {
            if (AdmobAdListener* m = self.get()) m->Banner_OnAdLoaded();
        });
    };
    bannerView->setEvents(std::move(events));
}

// showBannerOnAwake is tested first, so removeAds is asked only when the banner would otherwise
// stay up. A missing facade counts as ads removed, which hides the banner.
void AdmobAdListener::Banner_OnAdLoaded() {
    if (!showBannerOnAwake || removeAds("the loaded banner")) {
        HideBannerAd();
        if (BgManager* bg = BgManager::current()) bg->HideBg();
        return;
    }
    placeBannerBackdrop();
}

// Dereferences bannerView without a test, so call it only once the banner exists. Size and anchor
// are read at each call, which is why it follows a load, a show and a move.
void AdmobAdListener::placeBannerBackdrop() {
    if (BgManager* bg = BgManager::current())
        bg->SetPosition(bannerView->widthInPixels(), bannerView->heightInPixels(), bannerPosition);
}

void AdmobAdListener::ShowBannerAd() {
    if (!bannerView) {
        if (internetAvailable("the banner")) RequestBannerAd();
        return;
    }
    bannerView->show();
    report("ADMOB_BANNER");
    AdConstants::statics().showBannerAd = false;
    placeBannerBackdrop();
}

// The unit is hidden but kept, so the next ShowBannerAd can show it without a new request. The
// backdrop is hidden even if no banner was ever made.
void AdmobAdListener::HideBannerAd() {
    if (bannerView) bannerView->hide();
    if (BgManager* bg = BgManager::current()) bg->HideBg();
}

void AdmobAdListener::setPosition(bool isGamePlay) {
    if (!bannerView) return;
    // A call before the banner exists returns above and is not remembered: the banner is later
    // created at the old anchor. With a banner, true gives TopRight and false gives Top.
    bannerPosition = isGamePlay ? BannerAnchor::TopRight : BannerAnchor::Top;
    bannerView->setPosition(static_cast<int>(bannerPosition));
    // Runs after bannerPosition has changed, because the backdrop is placed from that field.
    placeBannerBackdrop();
}

void AdmobAdListener::RequestNativeBannerAd() {
    if (nativeBannerView) return;
    nativeBannerView = Engine::get().ads().createBanner(admobNativeBanner, AdSize::mediumRectangle(),
                                                        static_cast<int>(nativeBannerPosition));
    role(*nativeBannerView, "native");
    nativeBannerView->load(AdRequest{});
    AdEvents events;
    Ref<AdmobAdListener> self = self_;
    MainThreadQueue* queue = &engine_->mainThread();
    std::shared_ptr<SdkSide> sdk = sdk_;
    events.loaded = [self, queue] {
        debugLog("Hide ad");
        queue->post([self] {
            // Tested again when the task runs, since the manager may have gone while it waited in
            // the queue.
            if (AdmobAdListener* m = self.get(); m && m->nativeBannerView) m->nativeBannerView->hide();
        });
    };
    // Captures only the shared flag block, so it needs neither the manager nor the main thread.
    events.opening = [sdk] {
        sdk->adViewed = true;
        debugLog("NativeBannerOpen ", sdk->adViewed.load());
    };
    events.closed = [sdk] { debugLog("Interstitial_OnAdClosed ", sdk->adViewed.load()); };
    nativeBannerView->setEvents(std::move(events));
}

void AdmobAdListener::ShowNativeBannerAd() {
    if (!nativeBannerView) {
        // The banner this makes hides itself when it loads: the first call only prepares it.
        if (internetAvailable("the native banner")) RequestNativeBannerAd();
        return;
    }
    nativeBannerView->show();
    if (BgManager* bg = BgManager::current())
        bg->SetNativePosition(nativeBannerView->widthInPixels(), nativeBannerView->heightInPixels(),
                              BannerAnchor::BottomLeft);
    report("ADMOB_BANNER_NATIVE");
}

// Without a native banner the backdrop is left untouched, unlike in HideBannerAd.
void AdmobAdListener::HideNativeBannerAd() {
    if (!nativeBannerView) return;
    nativeBannerView->hide();
    if (BgManager* bg = BgManager::current()) bg->HideNativeBg();
}

}  // namespace pr
