// The splash screen's bar and its timed move to "MainMenu".
#include "flow/SplashScene.h"

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "flow/FillBar.h"

namespace pr {

namespace {
constexpr double kSplashSeconds = 3.0;
// Full after about 3.1 s from empty, just past the move to the menu.
constexpr float kFillPerSecond = 0.32f;
}  // namespace

void SplashScene::onFirstFrame() {
    startRoutine("lateStart");
}

void SplashScene::onFrame() {
    growFill(fillbar, kFillPerSecond);
}

Routine SplashScene::lateStart() {
    // Game time: a paused splash waits with everything else.
    co_await waitSeconds(kSplashSeconds);
    Engine::get().loadScene("MainMenu");
}

PR_REGISTER(SplashScene) {
    c.field("fillbar", &SplashScene::fillbar).routine("lateStart", &SplashScene::lateStart);
}

}  // namespace pr
