// The command that describes the device the game runs on: platform kind|os|memory|dpi|version|appid|internet.
#pragma once

namespace pr {

class ScriptCommands;

class PlatformCommands {
public:
    static void addTo(ScriptCommands& table);
};

}  // namespace pr
