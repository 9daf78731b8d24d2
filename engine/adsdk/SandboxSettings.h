// How the sandbox ad network behaves: its adapters, whether it fills, its latency, and whether a player is there.
#pragma once

#include "engine/adsdk/AdapterStatus.h"

namespace pr {

struct SandboxSettings {
    // The start-up callback's map, in this order.
    AdapterStatusMap adapters{{"SandboxAdapter", AdapterState::Ready}};
    bool fill = true;
    // Seconds of engine real time from a request (or initialize) to its event.
    double latency = 0.2;
    // In a window, ads are drawn on the overlay and can be closed by the player; headless they stay up until
    // closeShownAd().
    bool interactive = false;
};

}  // namespace pr
