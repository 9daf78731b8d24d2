// The ad layer's run-time flags and the game moment last asked for: one set per engine, never stored.
#pragma once

namespace pr {

class AdFlags {
public:
    static AdFlags& current();

    // The last game moment passed to the full-screen ad controller (an AdConstants::States value).
    int currentState = 0;
    int adAfterPlay = 0;
    bool isfirstTime = true;
    bool isLowEndDevice = false;
    // The weak-device restriction: no video interstitial and no rewarded ad.
    bool limitAds = false;
    bool showAd = false;
    bool showBannerAd = false;
    bool isRewardedAd = false;
    bool sawRewardedAd = false;
    bool sawCompleteRewardedAd = false;
    int adSwitch = 1;
    int shouldBannerShowInMatch = 1;
    bool isUiOverNgui = false;
    // The last internet check reached the network.
    bool shouldShowRateMenu = true;
};

}  // namespace pr
