// The commands on the captured log: mark (which also moves the event cursor), expect log, expect nolog and expect
// logcount.
#pragma once

namespace pr {

class ScriptCommands;

class LogCommands {
public:
    static void addTo(ScriptCommands& table);
};

}  // namespace pr
