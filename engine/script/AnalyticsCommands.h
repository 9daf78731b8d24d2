// The commands on the engine's analytics events: expect event and expect noevent (`mark` moves their cursor too).
#pragma once

namespace pr {

class ScriptCommands;

class AnalyticsCommands {
public:
    static void addTo(ScriptCommands& table);
};

}  // namespace pr
