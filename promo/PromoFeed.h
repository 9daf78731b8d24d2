// What the three promotion forms share of the feed: its address, the 16-bit ids, the count, the rotation step, the
// walk over the games, and the bound on skipping the game itself.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "promo/PromoGame.h"

namespace pr {

class XmlElement;

class PromoFeed {
public:
    // The feed's address on this platform.
    static const std::string& address(const std::string& android, const std::string& ios, const std::string& web);
    // A decimal integer in the signed 16-bit range, written plainly ("3", "-12"); anything else is none.
    static std::optional<int> parseId(const std::string& text);
    // The last count element's id; false with FAULT set when one has no 16-bit id. No count leaves COUNT as it was.
    static bool readCount(const std::vector<XmlElement>& counts, int& count, std::string& fault);
    // The rotation's next place: one further, or back to 1 past the count (so a count of 0 or less always gives 1).
    static double advance(double pick, int count);
    // Calls ON_CHOSEN, in document order, with each game whose id is PICK, until it returns false. False with FAULT
    // set at the first game without a 16-bit id, or a chosen one without its three children.
    static bool walkGames(const std::vector<XmlElement>& games, double pick,
                          const std::function<bool(const PromoGame&)>& onChosen, std::string& fault);
    // A link to this app itself (its id anywhere in it) is never promoted.
    static bool isOwnGame(const std::string& link);
    // Own-game skips in a row allowed before fetching stops: the rotation's size, at least 1 and at most 32.
    static int skipLimit(int count);
};

}  // namespace pr
