// A scene load in the background: progress rises over later frames, then the scene replaces the current one.
#pragma once

#include <string>

namespace pr {

struct SceneLoadOperation {
    std::string scene;
    float progress = 0.0f;
    bool isDone = false;
    // Set when the load was refused (bad file); isDone is then true and the old scene stays.
    bool failed = false;
    int framesWaited = 0;
};

}  // namespace pr
