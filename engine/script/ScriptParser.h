// Splits a session script into lines of words and checks each command's shape before anything runs.
#pragma once

#include <string>
#include <vector>

#include "engine/script/ScriptCommands.h"
#include "engine/script/ScriptLine.h"

namespace pr {

class ScriptParser {
public:
    // False with ERROR set ("script.txt:12: ...") when the script is malformed.
    static bool parse(const std::string& text, const std::string& fileName, std::vector<ScriptLine>& out,
                      std::string& error, const ScriptCommands& commands = ScriptCommands::global());
    // Splits one line; false on an unterminated quote or a bad escape.
    static bool splitLine(const std::string& line, ScriptLine& out, std::string& error);
    // Checks the number and form of a command's arguments with the command's entry in COMMANDS.
    static bool checkShape(const ScriptLine& line, std::string& error,
                           const ScriptCommands& commands = ScriptCommands::global());
};

}  // namespace pr
