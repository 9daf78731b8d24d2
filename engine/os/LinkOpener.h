// Hands a web address to the player's browser; the address has already passed Platform::isOpenableUrl.
#pragma once

#include <string>

namespace pr {

class LinkOpener {
public:
    // False, with one log line, when no browser could be started.
    static bool open(const std::string& url);
};

}  // namespace pr
