// The device capability check: marks weak devices so the ad policy leaves out video and rewarded ads.
#pragma once

#include "engine/Behaviour.h"

namespace pr {

class TarvDeviceSettings : public Behaviour {
public:
    void onCreate() override { LowDeviceCheck(); }
    void onFirstFrame() override {}

    // "Android OS 8.1" in the OS description, or under 1024 MB of memory: limitAds is set (never cleared).
    void LowDeviceCheck();
};

}  // namespace pr
