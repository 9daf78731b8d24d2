// Feeds the promotion feed reader any text, as the feed's server could answer: the XML, then its count and games.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/xml/XmlDocument.h"
#include "promo/PromoFeed.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    pr::XmlDocument feed;
    std::string error;
    if (!feed.parse(text, error)) {
        if (error.empty() || !feed.select("games").empty()) std::abort();
        return 0;
    }
    int count = 1;
    std::string fault;
    if (!pr::PromoFeed::readCount(feed.select("games/count"), count, fault)) return 0;
    const std::vector<pr::XmlElement> games = feed.select("games/game");
    // One round of the rotation, as the promotion forms walk it, stopping early as they do.
    double pick = 0;
    const int rounds = pr::PromoFeed::skipLimit(count);
    for (int i = 0; i < rounds; ++i) {
        pick = pr::PromoFeed::advance(pick, count);
        std::size_t seen = 0;
        const bool read = pr::PromoFeed::walkGames(
            games, pick,
            [&](const pr::PromoGame& g) {
                seen += g.promoText.size() + g.thumbURL.size() + g.link.size();
                return seen < 4096;
            },
            fault);
        if (!read) break;
    }
    return 0;
}
