// Opens a web address in the user's browser: the launcher behind Platform::openUrl once the address has passed
// Platform::isOpenableUrl.
#pragma once

#include <string>

namespace pr {

class LinkOpener {
public:
    // False (one log line) when it could not be handed over.
    static bool open(const std::string& url);
};

}  // namespace pr
