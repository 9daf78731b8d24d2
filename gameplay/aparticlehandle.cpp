// Switches an effect object off after 10 s of game time, so a pause delays it.
#include "gameplay/aparticlehandle.h"

#include "engine/ClassRegistry.h"
#include "engine/SceneObject.h"

namespace pr {

namespace {
constexpr double kLifeSeconds = 10.0;
}  // namespace

void aparticlehandle::onFirstFrame() {
    startRoutine("particleoff");
}

Routine aparticlehandle::particleoff() {
    co_await waitSeconds(kLifeSeconds);
    object().setActive(false);
}

PR_REGISTER(aparticlehandle) {
    c.routine("particleoff", &aparticlehandle::particleoff);
}

}  // namespace pr
