// Looks once, on the first frame, after the director has set up the chosen environment in its creation.
#include "gameplay/DefaultScenery.h"

#include "engine/ClassRegistry.h"
#include "engine/SceneObject.h"

namespace pr {

void DefaultScenery::onFirstFrame() {
    for (const Ref<SceneObject>& env : environments)
        if (env && env->activeSelf()) {
            object().setActive(false);
            return;
        }
}

PR_REGISTER(DefaultScenery) {
    c.field("environments", &DefaultScenery::environments);
}

}  // namespace pr
