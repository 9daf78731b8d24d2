// The commands a player's hands would give: click, press, release, key, keyup, tap, pointer and screen.
#pragma once

namespace pr {

class ScriptCommands;

class InputCommands {
public:
    static void addTo(ScriptCommands& table);
};

}  // namespace pr
