// The ad controller's scene-advance listener: loads the next scene of the build order when asked.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Connection.h"

namespace pr {

class SceneLoadingScript : public Behaviour {
public:
    void onEnable() override;
    void onDisable() override;

    // Loads, in the background, the scene after the current one in the build order.
    void LoadScene();

private:
    // Dropped with the listener, so the event never calls a freed one.
    Connection subscription_;
};

}  // namespace pr
