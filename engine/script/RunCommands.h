// The commands that start the game and move it on: start, wait, frames and screenshot.
#pragma once

namespace pr {

class ScriptCommands;

class RunCommands {
public:
    static void addTo(ScriptCommands& table);
};

}  // namespace pr
