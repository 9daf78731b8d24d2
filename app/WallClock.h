// The wall clock the run's guards read, in seconds: it goes on while game time stands still. Tests move their own.
#pragma once

#include <functional>

namespace pr {

using WallClock = std::function<double()>;

// Seconds of the steady clock since some fixed moment.
double steadyWallClock();

// A run asked for SECONDS of game time is given up after this long (ten times as long, plus a minute) on the clock
// its guard reads, should game time stand still or crawl.
double stillRunLimit(double seconds);

}  // namespace pr
