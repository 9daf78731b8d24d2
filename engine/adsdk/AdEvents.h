// The handlers a unit raises its events through; the SDK calls them on a thread of its own.
#pragma once

#include <functional>

#include "engine/adsdk/AdError.h"

namespace pr {

struct AdEvents {
    std::function<void()> loaded;
    std::function<void(const AdError&)> failedToLoad;
    std::function<void()> opening;
    // Rewarded units only: the ad was watched to the end.
    std::function<void()> userEarnedReward;
    std::function<void()> closed;
};

}  // namespace pr
