// The commands on the scripted network: net online, net offline, net serve and net status.
#pragma once

namespace pr {

class ScriptCommands;

class NetCommands {
public:
    static void addTo(ScriptCommands& table);
};

}  // namespace pr
