// The script check on ad requests by the game's own unit roles: expect adrequests KIND OP N.
#pragma once

namespace pr {

class ScriptCommands;

class AdRequestCommands {
public:
    static void addTo(ScriptCommands& table);
};

}  // namespace pr
