// The steady clock never jumps when the system time is set.
#include "app/WallClock.h"

#include <chrono>

namespace pr {

double steadyWallClock() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double stillRunLimit(double seconds) {
    return seconds * 10.0 + 60.0;
}

}  // namespace pr
