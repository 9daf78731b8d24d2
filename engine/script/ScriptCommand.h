// One command of the session script language: its words, its usage line, its shape check and what it does.
#pragma once

#include <functional>
#include <string>

#include "engine/script/ScriptLine.h"

namespace pr {

class ScriptSession;

struct ScriptCommand {
    // True when the line's words fit. USAGE starts as the entry's own; a check may narrow it for this line.
    using Shape = std::function<bool(const ScriptLine& line, std::string& usage)>;
    // False when the line failed; the handler has reported it through the session (fail or stop).
    using Handler = std::function<bool(ScriptSession& session, const ScriptLine& line)>;

    // The first word.
    std::string name;
    // The unquoted second word of a sub-command ("expect scene", "set timescale"). Empty for a plain command, which
    // also takes every line whose second word no sub-command claims.
    std::string sub;
    // Shown after "usage: " when the shape check refuses a line.
    std::string usage;
    // Null accepts any words.
    Shape shape;
    Handler handler;
};

}  // namespace pr
