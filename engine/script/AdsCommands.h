// The commands on the sandbox ad network: ads adapters, ads fill, ads latency, ads reward and ads close.
#pragma once

namespace pr {

class ScriptCommands;

class AdsCommands {
public:
    static void addTo(ScriptCommands& table);
};

}  // namespace pr
