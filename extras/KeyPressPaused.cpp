// Checks the keys in a fixed order so that, of two pressed together, the slower setting wins.
#include "extras/KeyPressPaused.h"

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"

namespace pr {

PR_REGISTER(KeyPressPaused) {
    c.field("motionSlow0", &KeyPressPaused::motionSlow0)
        .field("motionSlow1", &KeyPressPaused::motionSlow1)
        .field("motionMedium", &KeyPressPaused::motionMedium)
        .field("motionFast", &KeyPressPaused::motionFast);
}

void KeyPressPaused::onFrame() {
    Engine& e = Engine::get();
    const Input& in = e.input();
    const struct {
        int key;
        double scale;
    } bindings[] = {{motionSlow0, 0.0}, {motionSlow1, 0.05}, {motionMedium, 0.3}, {motionFast, 1.0}};
    for (const auto& b : bindings) {
        if (in.keyDown(b.key)) {
            e.time().setTimeScale(b.scale);
            return;
        }
    }
}

}  // namespace pr
