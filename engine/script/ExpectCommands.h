// The checks on the game's state: expect PATH OP VALUE, scene, timescale, clickable and instances.
#pragma once

namespace pr {

class ScriptCommands;

class ExpectCommands {
public:
    static void addTo(ScriptCommands& table);
};

}  // namespace pr
