// The ad controller's creation step: it survives scene loads and asks its listener to move on after 1 s.
#include "ads/AdController.h"

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"

namespace pr {

Ref<AdController> AdController::instance;
AdEvent<AdController::LoadNextScene> AdController::loadNextScene;
AdEvent<AdController::rewardedVideoWatched> AdController::gaveRewardMethod;
AdEvent<AdController::noRewardedVideo> AdController::noRewardedVideoMethod;
AdEvent<AdController::noRewardedVideo> AdController::cancelRewardedAdMethod;

namespace {
constexpr double kNextSceneRealSeconds = 1.0;
}  // namespace

void AdController::onCreate() {
    instance = this;
    Engine::get().keepAcrossScenes(&object());
    startRoutine("LoadingNextScene");
}

void AdController::LoadScene() {
    if (loadNextScene.empty()) {
        debugLog(
            "You might haven't written code for scene loading in PluginCallBackManager like I did in "
            "SceneLoadingScript.");
        debugLog("-> Add SceneLoadingScript Logic in PluginCallBackManager");
        return;
    }
    loadNextScene.raise();
}

Routine AdController::LoadingNextScene() {
    // Real time: a loading screen moves on even while the game is paused.
    co_await waitRealSeconds(kNextSceneRealSeconds);
    LoadScene();
}

PR_REGISTER(AdController) {
    c.staticField("instance", &AdController::instance)
        .op("LoadScene", &AdController::LoadScene)
        .routine("LoadingNextScene", &AdController::LoadingNextScene);
}

}  // namespace pr
