// The scene-advance listener: subscribed while its object is active, it moves the game to the next scene.
#include "ads/SceneLoadingScript.h"

#include "ads/AdController.h"
#include "engine/ClassRegistry.h"
#include "engine/Engine.h"

namespace pr {

void SceneLoadingScript::onEnable() {
    // Enabled twice without a disable in between must not subscribe twice.
    if (subscription_.connected()) return;
    subscription_ = AdController::statics().loadNextScene.add([this] { LoadScene(); });
}

void SceneLoadingScript::onDisable() {
    subscription_.disconnect();
}

void SceneLoadingScript::LoadScene() {
    // The last scene of the build has no next one: the engine logs that and the scene stays.
    Engine& engine = Engine::get();
    engine.loadSceneAsync(engine.sceneIndex() + 1);
}

PR_REGISTER(SceneLoadingScript) {
    c.op("LoadScene", &SceneLoadingScript::LoadScene);
}

}  // namespace pr
