// The full-screen ad controller; for now its creation step: the scene-advance hook and its four events.
#pragma once

#include <functional>

#include "ads/AdEvent.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace pr {

class AdController : public Behaviour {
public:
    using LoadNextScene = std::function<void()>;
    using rewardedVideoWatched = std::function<void()>;
    using noRewardedVideo = std::function<void()>;
    // Declared for screens that name it; the cancel event uses noRewardedVideo.
    using cancelRewardedAd = std::function<void()>;

    // The controller in use: the last one created.
    static Ref<AdController> instance;
    static AdEvent<LoadNextScene> loadNextScene;
    static AdEvent<rewardedVideoWatched> gaveRewardMethod;
    static AdEvent<noRewardedVideo> noRewardedVideoMethod;
    static AdEvent<noRewardedVideo> cancelRewardedAdMethod;

    void onCreate() override;

    // Raises loadNextScene; without a listener it logs why nothing moves on.
    void LoadScene();
    // One real second after creation, whatever the time scale: asks the listener to move on.
    Routine LoadingNextScene();

    // The ad operations (full-screen ads, banners, rewards) go here.
};

}  // namespace pr
