// Each frame, before the animators and physics move on, the seated bot takes its look and its action.
#include "gameplay/AutoplayPlayer.h"

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"

namespace pr {

bool& AutoplayPlayer::on() {
    return Engine::get().slot<Switch>().on;
}

void AutoplayPlayer::onFrame() {
    bot_.pauseAfter = pauseAfter;
    if (on()) bot_.step(Engine::get());
}

PR_REGISTER(AutoplayPlayer) {
    c.staticField("on", &AutoplayPlayer::on)
        .property<int>("releases", &AutoplayPlayer::releases, nullptr)
        .readOnly("adsClosed", &AutoplayPlayer::adsClosed)
        .readOnly("pauses", &AutoplayPlayer::pauses)
        .field("pauseAfter", &AutoplayPlayer::pauseAfter);
}

}  // namespace pr
