// The feed's fixed rules, in one place for the interstitial, the banner and the icon.
#include "promo/PromoFeed.h"

#include <algorithm>
#include <charconv>

#include "engine/Engine.h"
#include "engine/xml/XmlDocument.h"

namespace pr {

// Returns a reference to one of the arguments, so callers must pass strings that outlive its use,
// as the members they pass do. Platforms other than Android and iOS use the web address.
const std::string& PromoFeed::address(const std::string& android, const std::string& ios, const std::string& web) {
    switch (Engine::get().platform().kind()) {
        case PlatformKind::Android:
            return android;
        case PlatformKind::IOS:
            return ios;
        default:
            return web;
    }
}

std::optional<int> PromoFeed::parseId(const std::string& text) {
    // from_chars takes no spaces, no '+', no fraction: "3.0", " 3" and "" are refused whole.
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The end check refuses trailing text: "12a" stops at the 'a'. The range check refuses
    // "32768", which an int would still hold.
    if (text.empty() || ec != std::errc() || ptr != end || value < -32768 || value > 32767) return std::nullopt;
    return value;
}

bool PromoFeed::readCount(const std::vector<XmlElement>& counts, int& count, std::string& fault) {
    for (const XmlElement& c : counts) {
        const std::optional<std::string> id = c.attribute("id");
        const std::optional<int> n = id ? parseId(*id) : std::nullopt;
        if (!n) {
            fault = id ? "count id '" + *id + "' is not a 16-bit number" : "a count has no id";
            return false;
        }
        // Written as the elements are read: ids 4 then 6 leave 6, while 4 then a bad id fail with
        // count already at 4.
        count = *n;
    }
    return true;
}

double PromoFeed::advance(double pick, int count) {
    // With a count of 3, a counter starting at 0 gives 1, 2, 3, then 1 again. If the count shrinks
    // to 3 while pick is 5, the next place is 1.
    return pick < static_cast<double>(count) ? pick + 1.0 : 1.0;
}

// A pick that no game carries returns true without a call to onChosen. Ids are checked as the walk
// reaches them, so a bad one after the chosen game still fails the walk if onChosen returned true.
bool PromoFeed::walkGames(const std::vector<XmlElement>& games, double pick,
                          const std::function<bool(const PromoGame&)>& onChosen, std::string& fault) {
    for (const XmlElement& g : games) {
        const std::optional<std::string> id = g.attribute("id");
        const std::optional<int> n = id ? parseId(*id) : std::nullopt;
        if (!n) {
            fault = id ? "game id '" + *id + "' is not a 16-bit number" : "a game has no id";
            return false;
        }
        const int gameId = *n;
        if (static_cast<double>(gameId) != pick) continue;
        const auto text = g.child("promoText"), thumb = g.child("thumbURL"), link = g.child("Link");
        if (!text || !thumb || !link) {
            fault = "game " + std::to_string(gameId) + " lacks " + (!text ? "promoText" : !thumb ? "thumbURL" : "Link");
            return false;
        }
        if (!onChosen({text->innerText(), thumb->innerText(), link->innerText()})) break;
    }
    return true;
}

bool PromoFeed::isOwnGame(const std::string& link) {
    const std::string& id = Engine::get().platform().appId();
    // The empty check matters because find("") matches at position 0, which would make every link
    // count as this app's own.
    return !id.empty() && link.find(id) != std::string::npos;
}

int PromoFeed::skipLimit(int count) {
    // A count of 0 gives 1, 3 gives 3 and 500 gives 32. The lower bound makes the first skip stop
    // the chain when the feed's count is not positive.
    return std::clamp(count, 1, 32);
}

}  // namespace pr
