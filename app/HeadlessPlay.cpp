// A frozen game (a fail panel at time scale 0) steps no game time however fast it spins: the wall clock ends it.
#include "app/HeadlessPlay.h"

#include <utility>

#include "engine/Engine.h"

namespace pr {

HeadlessPlay::HeadlessPlay(double seconds, bool untilRunOver, WallClock clock)
    : seconds_(seconds), untilRunOver_(untilRunOver), clock_(std::move(clock)) {}

std::string HeadlessPlay::play(Engine& engine, const RunHooks::Driver& driver) {
    const auto& runOver = RunHooks::runOverTest();
    // A slowed run stops at this much of the engine's real time, however slowly game time goes.
    const double stillLimit = stillRunLimit(seconds_);
    double lastGameTime = engine.time().time();
    double stillSince = clock_();
    std::string ending = "time up";
    while (engine.time().time() < seconds_ - 1e-9) {
        if (engine.quitRequested()) {
            ending = "quit";
            break;
        }
        if (untilRunOver_ && runOver && runOver(engine)) {
            ending = "run over";
            break;
        }
        const double now = clock_();
        if (engine.time().time() != lastGameTime) {
            lastGameTime = engine.time().time();
            stillSince = now;
        }
        if (now - stillSince > kStillWallSeconds || engine.time().realTime() > stillLimit) {
            ending = "game time stood still";
            break;
        }
        if (driver) driver(engine);
        engine.stepFixed();
        if (afterStep) afterStep(engine.time().time());
    }
    if (engine.quitRequested()) ending = "quit";
    return ending;
}

}  // namespace pr
