// The full-screen ad state machine: a game moment becomes the right ad; the scene-advance hook and four events.
#pragma once

#include <functional>

#include "ads/AdConstants.h"
#include "ads/AdEvent.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace pr {

class AdmobAdListener;

class AdController : public Behaviour {
public:
    using LoadNextScene = std::function<void()>;
    using rewardedVideoWatched = std::function<void()>;
    using noRewardedVideo = std::function<void()>;
    // Declared for screens that name it; the cancel event uses noRewardedVideo.
    using cancelRewardedAd = std::function<void()>;

    // The class's statics, one set per engine (registered under these names).
    struct Statics {
        // The controller in use: the last one created.
        Ref<AdController> instance;
        AdEvent<LoadNextScene> loadNextScene;
        AdEvent<rewardedVideoWatched> gaveRewardMethod;
        AdEvent<noRewardedVideo> noRewardedVideoMethod;
        AdEvent<noRewardedVideo> cancelRewardedAdMethod;
    };
    static Statics& statics();
    // The controller in use, or null.
    static AdController* current();

    // Pause ads alternate static, video, static...; counts every pause request that passes the stored choice.
    int staticAdCount = 1;
    bool internetAvailable = false;

    void onCreate() override;

    void ShowFullScreenAd(int currentState);
    void ChangeState();
    void ShowBannerAd();
    void HideBannerAd();
    void ShowAdaptiveBannerAd() {}
    void HideAdaptiveBannerAd() {}
    void showNativeBannerAd() {}
    void hideNativeBannerAd() {}
    void ShowMoreGames() {}
    void PromptRateMenu(int ratePopUp) { (void)ratePopUp; }
    void GaveReward();
    void CancelRewardedAd();
    void NoRewardedAdAvailable();
    // Raises loadNextScene; without a listener it logs why nothing moves on.
    void LoadScene();
    bool isRewardedVideoAvailable();
    // One real second after creation, whatever the time scale: asks the listener to move on.
    Routine LoadingNextScene();

private:
    // The ad unit manager, or null with one log line naming what was skipped.
    AdmobAdListener* manager(const char* step);
};

}  // namespace pr
