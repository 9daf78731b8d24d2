// One game of the promotion feed as the rotation chose it: its text, image address and link.
#pragma once

#include <string>

namespace pr {

struct PromoGame {
    std::string promoText;
    std::string thumbURL;
    std::string link;
};

}  // namespace pr
