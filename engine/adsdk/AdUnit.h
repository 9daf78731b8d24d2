// One ad unit of the SDK: an interstitial, a rewarded ad or a banner, created for an ad-unit identifier.
#pragma once

#include <cstdint>
#include <string>

#include "engine/adsdk/AdEvents.h"
#include "engine/adsdk/AdRequest.h"

namespace pr {

enum class AdUnitKind { Interstitial, Rewarded, Banner };

class AdUnit {
public:
    virtual ~AdUnit() = default;

    virtual AdUnitKind kind() const = 0;
    virtual const std::string& unitId() const = 0;
    // Tells units apart for bookkeeping (requests per unit); never reused in a process.
    virtual std::uint64_t serial() const = 0;

    // Main thread. Replaces the handlers; events already on their way use the new ones.
    virtual void setEvents(AdEvents events) = 0;
    // Main thread. Asks the network for an ad; its answer comes as loaded or failedToLoad.
    virtual void load(const AdRequest& request) = 0;
    // Holds an ad that has not been shown yet.
    virtual bool isLoaded() const = 0;
    // Main thread. Full-screen units: shows the loaded ad (nothing when none is loaded). Banners: shows the strip.
    virtual void show() = 0;
    // Main thread. No more events; a shown ad goes away.
    virtual void destroy() = 0;
};

}  // namespace pr
