// The table of session script commands: the engine's own and those other parts of the program add.
#pragma once

#include <string>
#include <vector>

#include "engine/script/ScriptCommand.h"

namespace pr {

class ScriptCommands {
public:
    // The process-wide table, with the engine's commands in it. Game code adds to it at static-init time, before
    // any runner copies it; ScriptRunner::commands() takes commands for one runner only.
    static ScriptCommands& global();

    // False, and the table is unchanged, when the name and sub-word are taken or the entry has no name or handler.
    bool add(ScriptCommand command);
    // The entry that checks and runs LINE: the sub-command its unquoted second word names, else the plain command.
    const ScriptCommand* find(const ScriptLine& line) const;
    // The usages of NAME's sub-commands, " | " between them; empty when it has none.
    std::string subUsages(const std::string& name) const;

private:
    const ScriptCommand* exact(const std::string& name, const std::string& sub) const;
    std::vector<ScriptCommand> entries_;
};

}  // namespace pr
