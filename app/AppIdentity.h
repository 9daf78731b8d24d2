// Who the program is to the player and the platform: the window's title, the app id and the version.
#pragma once

namespace pr {

struct AppIdentity {
    static constexpr const char* kTitle = "Pendulum Rush";
    static constexpr const char* kAppId = "com.pendulumrush.game";
    // The project version, written only in CMakeLists.txt.
    static constexpr const char* kVersion = PR_VERSION;
};

}  // namespace pr
