// Why an ad failed to load: its message, its full text and the text of its response information.
#pragma once

#include <string>

namespace pr {

struct AdError {
    std::string message;
    std::string fullText;
    std::string responseInfo;
};

}  // namespace pr
