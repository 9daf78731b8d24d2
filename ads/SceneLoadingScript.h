// The ad controller's scene-advance listener: loads the next scene of the build order when asked.
#pragma once

#include <optional>

#include "ads/AdController.h"
#include "ads/AdEvent.h"
#include "engine/Behaviour.h"

namespace pr {

class SceneLoadingScript : public Behaviour {
public:
    SceneLoadingScript() = default;
    SceneLoadingScript(const SceneLoadingScript&) = delete;
    SceneLoadingScript& operator=(const SceneLoadingScript&) = delete;
    // Engine teardown runs no hooks, so the static event must not keep a handler to a freed listener.
    ~SceneLoadingScript() override;

    void onEnable() override;
    void onDisable() override;

    // Loads, in the background, the scene after the current one in the build order.
    void LoadScene();

private:
    void unsubscribe();
    std::optional<AdEvent<AdController::LoadNextScene>::Id> subscription_;
};

}  // namespace pr
