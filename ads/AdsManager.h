// The ads facade the screens use: the banner, whether a menu interstitial is ready, and showing one.
#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace pr {

class AdsManager : public Behaviour {
public:
    // The class's statics, one set per engine (registered under these names); only ResetBols writes them.
    struct Statics {
        std::string Zone_ID = "rewardedVideo";
        int adsCounter = 0;
        int count = 2;
        Ref<AdsManager> instance;
        bool isShowMenuAd = false;
        bool isUnLockLevel = false;
        bool isRevive = false;
    };
    static Statics& statics();
    // The facade in use, or null.
    static AdsManager* current();

    // The ad unit manager loads the network's sample ads when this is set as the ads load.
    bool testMode = false;
    // No banner, static interstitial or native banner.
    bool removeAds = false;

    void onCreate() override;
    void onFirstFrame() override;

    void RequestBanner();
    void RemoveBanner();
    bool IsInterstitialAvailable() const;
    bool isMenuAdReadyToShow() const;
    bool isGamePlayAdReadyToShow() const;
    bool isAdReady() const;
    void RequestInterstitial();
    void showChartBoostInterstial();
    void showStaticIntertial();
    void ShowPlacementAd();
    void ShowRewardedAdd();
    void ResetBols();
    // Hooks of the rewarded flow; nothing in this game acts on them.
    void admobRewardedAdCallBack(bool isSucces) { (void)isSucces; }
    void NoRewardedAdAvailable() {}

private:
    bool staticLoaded() const;
};

}  // namespace pr
