// What a layer check found: one line per refused include or include cycle, and how much it looked at.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace pr {

struct LayerReport {
    // "file:line: layer X may not include Y" in file order, then "file:line: include cycle: a -> b -> a".
    std::vector<std::string> problems;
    std::size_t files = 0;
    std::size_t includes = 0;
};

}  // namespace pr
