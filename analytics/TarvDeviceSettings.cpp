// Weak devices: an old system named in the OS description, or less than 1024 MB of memory.
#include "analytics/TarvDeviceSettings.h"

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "state/AdFlags.h"

namespace pr {

void TarvDeviceSettings::LowDeviceCheck() {
    const Platform& p = Engine::get().platform();
    if (p.osDescription().find("Android OS 8.1") != std::string::npos || p.systemMemoryMB() < 1024)
        AdFlags::current().limitAds = true;
}

PR_REGISTER(TarvDeviceSettings) {
    c.op("LowDeviceCheck", &TarvDeviceSettings::LowDeviceCheck);
}

}  // namespace pr
