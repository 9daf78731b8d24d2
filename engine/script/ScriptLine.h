// One parsed line of a session script: its number and its words, with quotes removed.
#pragma once

#include <string>
#include <vector>

namespace pr {

struct ScriptLine {
    int number = 0;
    std::vector<std::string> words;
    // Which words were written in quotes (a quoted word is always text, never a keyword).
    std::vector<bool> quoted;
};

}  // namespace pr
