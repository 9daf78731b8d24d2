// The words that name why a run ended, one set for the endless fail panel and the level Game Over panel.
#pragma once

#include <string>

#include "state/FailCause.h"

namespace pr {

class FailWords {
public:
    // "CRASHED!", "TOO MANY MISSED!", "TOO MANY SHIELDS!"; empty for no cause.
    static std::string title(FailCause cause);
    // "You hit a car without a coin", "Five coin cars got past", "You took 2 shields, 1 allowed"; COUNT is the coin
    // cars that got past, or the shields taken, and LIMIT the shields allowed.
    static std::string reason(FailCause cause, int count, int limit = 0);
};

}  // namespace pr
