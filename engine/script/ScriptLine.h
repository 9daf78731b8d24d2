// One parsed line of a session script: its number and its words, with quotes removed.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace pr {

struct ScriptLine {
    int number = 0;
    std::vector<std::string> words;
    // Which words were written in quotes (a quoted word is always text, never a keyword).
    std::vector<bool> quoted;
    // Which words touch the word before them, with no space between (`"k"="v"` is three touching words).
    std::vector<bool> glued;

    // How many words follow the command's own.
    std::size_t args() const { return words.empty() ? 0 : words.size() - 1; }
    bool gluedAt(std::size_t i) const { return i < glued.size() && glued[i]; }
};

}  // namespace pr
