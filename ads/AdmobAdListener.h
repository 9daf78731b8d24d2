// The ad unit manager: ad-unit identifiers, the static and video interstitials, the rewarded ad and the two
// banners; creates and loads units through the ad SDK, shows them, and answers the SDK's events.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ads/BannerAnchor.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/adsdk/AdRequest.h"
#include "engine/adsdk/AdSize.h"
#include "engine/adsdk/AdUnit.h"
#include "engine/adsdk/BannerUnit.h"

namespace pr {

class Engine;

class AdmobAdListener : public Behaviour {
public:
    // The manager in use (the last one created) and which role each unit it made has, one set per engine.
    struct Statics {
        Ref<AdmobAdListener> instance;
        // Unit serial and role ("static", "video", "rewarded", "banner", "native"), for request counts.
        std::vector<std::pair<std::uint64_t, std::string>> unitRoles;
    };
    static Statics& statics();
    static AdmobAdListener* current();

    bool showBannerOnAwake = true;
    bool rewardBasedEventHandlersSet = false;
    // The active identifiers, copied from the Android ones at creation.
    std::string admobAppId, admobBanner, admobStatic, admobInterstitial, admobRewarded, admobNativeBanner;
    std::string gp_admobAppId, gp_admobBanner, gp_admobStatic, gp_admobInterstitial, gp_admobRewarded,
        gb_admobNativeBanner;
    std::string ios_admobAppId, ios_admobBanner, ios_admobStatic, ios_admobInterstitial, ios_admobRewarded,
        ios_admobNativeBanner;
    std::optional<AdRequest> request;
    std::shared_ptr<BannerUnit> bannerView, nativeBannerView;
    std::shared_ptr<AdUnit> interstitialStatic, interstitialVideo;
    std::shared_ptr<AdUnit> rewardBasedVideo;
    BannerAnchor bannerPosition = BannerAnchor::Top;
    BannerAnchor nativeBannerPosition = BannerAnchor::Top;
    bool isSmartBanner = false;
    AdSize adSize = AdSize::banner();
    bool userCompletedRewardedVideo = false;
    bool loadRewardedAd = true;
    bool staticAdOpened = false;
    bool videoAdOpened = false;
    // The network's sample identifiers, used in test mode.
    std::string sampleBanner, sampleInterstitial, sampleRewarded;

    AdmobAdListener();
    void onCreate() override;
    void onDestroy() override;

    // Set from the SDK's thread: the rewarded unit has an ad; the native banner was opened.
    bool isAdmobRewardedAdLoaded() const { return sdk_->rewardedLoaded.load(); }
    void setAdmobRewardedAdLoaded(bool v) { sdk_->rewardedLoaded = v; }
    bool adViewed() const { return sdk_->adViewed.load(); }
    void setAdViewed(bool v) { sdk_->adViewed = v; }

    // Safe from any thread: everything it does waits for the next frame on the main thread.
    void loadAds();
    Routine LoadAdsNow();
    Routine RequestStaticAd();
    Routine RequestVideoAd();
    Routine RequestAdmobRewardedAd();
    Routine GaveReward();
    Routine ClosedReward();
    void RequestIntertialVideoAd();
    void ShowStaticAd();
    void ShowVideoAd();
    void ShowRewardedAd();
    bool IsStaticAdAvailAble() const;
    bool IsVideoAdAvailAble() const;
    bool IsRewardedAdLoaded() const;

    // Banners.
    void RequestBannerAd();
    void ShowBannerAd();
    void HideBannerAd();
    void setPosition(bool isGamePlay);
    void RequestNativeBannerAd();
    void ShowNativeBannerAd();
    void HideNativeBannerAd();
    // For scripts and tests: whether each banner has been created.
    bool hasBanner() const { return bannerView != nullptr; }
    bool hasNativeBanner() const { return nativeBannerView != nullptr; }
    // setPosition for scripts and buttons: 0 is false, anything else true.
    void setPositionOp(int isGamePlay) { setPosition(isGamePlay != 0); }

private:
    // What the SDK's thread may touch: flags, log lines, and the way to the main thread.
    struct SdkSide {
        std::atomic<bool> rewardedLoaded{false};
        std::atomic<bool> adViewed{false};
    };
    std::shared_ptr<SdkSide> sdk_ = std::make_shared<SdkSide>();
    // Made on the main thread at creation, for the handlers to hand work back to it.
    Ref<AdmobAdListener> self_;
    Engine* engine_ = nullptr;

    // A fresh interstitial for ID in HANDLE, loaded with a plain request.
    void requestInterstitial(std::shared_ptr<AdUnit>& handle, const std::string& id, const char* name);
    // Hands the routine FN to the main-thread queue; it starts at the next frame.
    void post(Routine (AdmobAdListener::*fn)());
    void report(const char* kind) const;
    // The internet check's result; false (with one log line) when there is no check.
    bool internetAvailable(const char* step) const;
    // The facade's switch; true (with one log line) when there is no facade, so nothing it governs is shown.
    bool removeAds(const char* step) const;
    // The backdrop behind the banner, at its size and place, when a backdrop placement exists.
    void placeBannerBackdrop();
    void role(const AdUnit& unit, const char* name);
    // The SDK's events, handed to the main thread.
    void Interstitial_OnAdClosed();
    void Banner_OnAdLoaded();
};

}  // namespace pr
