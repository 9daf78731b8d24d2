// The commands that reach the game's objects by path: set, set timescale, call and print.
#pragma once

namespace pr {

class ScriptCommands;
class ScriptSession;
struct ScriptLine;

class PathCommands {
public:
    static void addTo(ScriptCommands& table);
    // call CLASS.OP [INT]: runs the operation on the first active instance.
    static bool call(ScriptSession& session, const ScriptLine& line);
};

}  // namespace pr
