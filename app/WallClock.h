// The wall clock the run's guards read, in seconds: it goes on while game time stands still. Tests move their own.
#pragma once

#include <functional>

namespace pr {

using WallClock = std::function<double()>;

// Seconds of the steady clock since some fixed moment.
double steadyWallClock();

}  // namespace pr
