// The loading scene's bar: full 5 s of game time after it starts empty.
#include "flow/LoadingScene.h"

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "flow/FillBar.h"

namespace pr {

namespace {
constexpr float kFillPerSecond = 0.2f;
}  // namespace

void LoadingScene::onFrame() {
    growFill(fillbar, kFillPerSecond);
}

PR_REGISTER(LoadingScene) {
    c.field("fillbar", &LoadingScene::fillbar);
}

}  // namespace pr
