// The commands on the saved settings: store set, store del, store clear and expect store.
#pragma once

namespace pr {

class ScriptCommands;

class StoreCommands {
public:
    static void addTo(ScriptCommands& table);
};

}  // namespace pr
