// A headless run of fixed frames: until the game time asked for, a quit, the end of the bot's run, or game time
// standing still.
#pragma once

#include <functional>
#include <string>

#include "app/WallClock.h"
#include "engine/RunHooks.h"

namespace pr {

class Engine;

class HeadlessPlay {
public:
    // Game time stands still this long (wall seconds) before the run is given up.
    static constexpr double kStillWallSeconds = 10.0;

    // SECONDS of game time; UNTILRUNOVER also ends when the game says its run is over.
    HeadlessPlay(double seconds, bool untilRunOver, WallClock clock = steadyWallClock);
    // Plays, DRIVER acting before each frame; how the run ended, for the summary line.
    std::string play(Engine& engine, const RunHooks::Driver& driver);
    // Called after each frame with the game time reached (the soak's samples).
    std::function<void(double gameTime)> afterStep;

private:
    double seconds_;
    bool untilRunOver_;
    WallClock clock_;
};

}  // namespace pr
