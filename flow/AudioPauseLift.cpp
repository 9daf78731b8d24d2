// A completed level pauses all audio and only a level scene's GameManager lifts it; other scenes carry this.
#include "flow/AudioPauseLift.h"

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"

namespace pr {

void AudioPauseLift::onCreate() {
    // On creation, before the scene's first frame, so nothing it starts is held back.
    Engine::get().audio().setPaused(false);
}

PR_REGISTER(AudioPauseLift) {}

}  // namespace pr
