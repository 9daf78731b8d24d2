// How deep a JSON text nests, found before a parser sees it, so a hostile file cannot make the parser recurse.
#pragma once

#include <string>

namespace pr {

class JsonNesting {
public:
    // False once brackets outside strings nest deeper than LIMIT; one linear scan, stopping there.
    static bool within(const std::string& text, int limit);
};

}  // namespace pr
