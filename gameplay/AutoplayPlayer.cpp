// Each frame, before the animators and physics move on, the seated bot takes its look and its action.
#include "gameplay/AutoplayPlayer.h"

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"

namespace pr {

AutoplayPlayer::Settings& AutoplayPlayer::settings() {
    return Engine::get().slot<Settings>();
}

bool& AutoplayPlayer::on() {
    return settings().on;
}

void AutoplayPlayer::onFrame() {
    Settings& s = settings();
    if (!s.on) return;
    bot_.pauseAfter = s.pauseAfter;
    // The bot's counters run from when it was made, while the settings hold totals across bots, so
    // only what this step added is carried over: pauses going from 2 to 3 add 1. Copying the
    // counters outright would wipe out what earlier bots did. The pause time is copied in before
    // the step, so a script's change counts in the same frame.
    const int pauses = bot_.pauses(), closed = bot_.adsClosed();
    bot_.step(Engine::get());
    s.pauses += bot_.pauses() - pauses;
    s.adsClosed += bot_.adsClosed() - closed;
}

PR_REGISTER(AutoplayPlayer) {
    c.staticField("on", &AutoplayPlayer::on)
        .staticField("pauseAfter", []() -> float& { return AutoplayPlayer::settings().pauseAfter; })
        .staticField("pauses", []() -> int& { return AutoplayPlayer::settings().pauses; })
        .staticField("adsClosed", []() -> int& { return AutoplayPlayer::settings().adsClosed; })
        .property<int>("releases", &AutoplayPlayer::releases, nullptr);
}

}  // namespace pr
