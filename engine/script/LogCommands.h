// The commands on the captured log: mark, expect log, expect nolog and expect logcount.
#pragma once

namespace pr {

class ScriptCommands;

class LogCommands {
public:
    static void addTo(ScriptCommands& table);
};

}  // namespace pr
