// What the machine says about itself, for the platform's fields: its system and its memory.
#pragma once

#include <string>

namespace pr {

class SystemFacts {
public:
    // A line naming the system the game runs on.
    static std::string osDescription();
    // The machine's memory in MB; 0 when it cannot be told.
    static int memoryMB();
};

}  // namespace pr
