// The world the road stands in before any environment is chosen: shown only while no environment root is active.
#pragma once

#include <vector>

#include "engine/Behaviour.h"

namespace pr {

class DefaultScenery : public Behaviour {
public:
    // The environment roots; when the director has turned one on, this scenery steps aside.
    std::vector<Ref<SceneObject>> environments;

    void onFirstFrame() override;
};

}  // namespace pr
