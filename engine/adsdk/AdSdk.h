// The mobile ad SDK as the game uses it: start-up with the adapters' states, and units made per ad-unit identifier.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/adsdk/AdSize.h"
#include "engine/adsdk/AdUnit.h"
#include "engine/adsdk/AdapterStatus.h"
#include "engine/adsdk/BannerUnit.h"

namespace pr {

class AdSdk {
public:
    virtual ~AdSdk() = default;

    // Main thread. ON_COMPLETE runs once, on the SDK's own thread, with every adapter's state.
    virtual void initialize(std::function<void(const AdapterStatusMap&)> onComplete) = 0;
    // Main thread.
    virtual std::shared_ptr<AdUnit> createInterstitial(const std::string& unitId) = 0;
    virtual std::shared_ptr<AdUnit> createRewarded(const std::string& unitId) = 0;
    virtual std::shared_ptr<BannerUnit> createBanner(const std::string& unitId, AdSize size, int anchor) = 0;

    // Main thread, at each frame start with the engine's real time: raises what is due.
    virtual void tick(double realTime) = 0;
};

}  // namespace pr
