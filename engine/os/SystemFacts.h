// What the machine the game runs on says about itself, for the platform's fields.
#pragma once

#include <string>

namespace pr {

class SystemFacts {
public:
    // A line naming the system ("Linux 6.1.0 x86_64", a browser's user agent).
    static std::string osDescription();
    // The memory the machine has in MB; 0 when it does not say.
    static int memoryMB();
};

}  // namespace pr
