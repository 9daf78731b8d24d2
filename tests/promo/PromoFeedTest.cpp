// The feed's rules shared by the three promotion forms: ids, counts, the rotation step and the walk over the games.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/xml/XmlDocument.h"
#include "promo/PromoFeed.h"
#include "tests/engine/EngineFixture.h"

namespace pr::test {

// Checks how a promotion feed is read: ids from text, the step to the next game in the rotation,
// and the walk that hands the chosen games to a callback. The plain number rules are called
// directly. The XML rules go through a fixture whose read() parses a text and fills two lists,
// which the tests then pass to PromoFeed, so read() has to succeed first. Failures come back as
// false plus a fault text, and what was counted or visited before the fault stays.
TEST(PromoFeedTest, AnIdIsAPlainSigned16BitDecimal) {
    struct Case {
        const char* text;
        std::optional<int> id;
    };
    // The ends of the range are the last accepted values: 32767 is an id, 32768 gives an empty
    // optional. Zero and negative numbers are valid ids, so no number could stand for "not an id".
    const Case cases[] = {{"1", 1},      {"-32768", -32768}, {"32767", 32767}, {"0", 0},
                          {"32768", {}}, {"40000", {}},      {"-32769", {}},   {"3.0", {}},
                          {" 3", {}},    {"3 ", {}},         {"", {}},         {"+3", {}},
                          {"0x10", {}},  {"1e2", {}},        {"٣", {}},        {"99999999999999999999", {}}};
    for (const Case& c : cases) EXPECT_EQ(PromoFeed::parseId(c.text), c.id) << "'" << c.text << "'";
}

TEST(PromoFeedTest, TheRotationStepsOnAndWrapsPastTheCount) {
    EXPECT_EQ(PromoFeed::advance(0, 3), 1);
    // The counter runs from 1 to the count: with 3 games, 2 steps to 3 and 3 wraps to 1.
    EXPECT_EQ(PromoFeed::advance(2, 3), 3);
    EXPECT_EQ(PromoFeed::advance(3, 3), 1);
    EXPECT_EQ(PromoFeed::advance(5, 3), 1) << "a count that shrank below the counter starts again";
    // A count of zero or less still gives 1, so the counter stays in its range.
    EXPECT_EQ(PromoFeed::advance(1, 0), 1);
    EXPECT_EQ(PromoFeed::advance(1, -4), 1);
    // The limit is the count held between 1 and 32: 0 becomes 1, 3 stays 3 and 32767 becomes 32.
    EXPECT_EQ(PromoFeed::skipLimit(0), 1);
    EXPECT_EQ(PromoFeed::skipLimit(3), 3);
    EXPECT_EQ(PromoFeed::skipLimit(32767), 32);
}

class PromoFeedReadTest : public EngineFixture {
protected:
    // The feed's games and counts, read from TEXT.
    bool read(const std::string& text) {
        std::string error;
        // A text that does not parse leaves the lists of the read before in place, so callers
        // assert the result before using them.
        if (!doc.parse(text, error)) return false;
        // The path includes the root element, so a count under a root called feed is not selected
        // and the list is empty.
        counts = doc.select("games/count");
        games = doc.select("games/game");
        return true;
    }
    XmlDocument doc;
    std::vector<XmlElement> counts, games;
};

TEST_F(PromoFeedReadTest, CountsTakeTheLastAndFaultsStopTheRead) {
    struct Case {
        const char* feed;
        bool ok;
        int count;
        const char* fault;
    };
    const Case cases[] = {
        {"<games><count id='4'/><count id='6'/></games>", true, 6, ""},
        {"<games></games>", true, 3, ""},
        {"<feed><count id='9'/></feed>", true, 3, ""},
        {"<games><count/></games>", false, 3, "a count has no id"},
        {"<games><count id='7'/><count id='70000'/></games>", false, 7, "count id '70000' is not a 16-bit number"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(read(c.feed)) << c.feed;
        // Starts at 3 for each case, so a 3 afterwards shows that no valid count was read. After 7
        // and then 70000 the read fails but the 7 stays.
        int count = 3;
        std::string fault;
        EXPECT_EQ(PromoFeed::readCount(counts, count, fault), c.ok) << c.feed;
        EXPECT_EQ(count, c.count) << c.feed;
        EXPECT_EQ(fault, c.fault) << c.feed;
    }
}

TEST_F(PromoFeedReadTest, TheWalkVisitsEachChosenGameAndStopsAtTheFirstFault) {
    const std::string ok = "<promoText>T</promoText><thumbURL>U</thumbURL><Link>L</Link>";
    struct Case {
        std::string feed;
        bool ok;
        int chosen;
        std::string fault;
    };
    const std::vector<Case> cases = {
        {"<games><game id='1'>" + ok + "</game><game id='2'>" + ok + "</game><game id='2'>" + ok + "</game></games>",
         true, 2, ""},
        {"<games><game id='1'>" + ok + "</game></games>", true, 0, ""},
        {"<games><game>" + ok + "</game><game id='2'>" + ok + "</game></games>", false, 0, "a game has no id"},
        {"<games><game id='2'>" + ok + "</game><game id='3.0'/></games>", false, 1,
         "game id '3.0' is not a 16-bit number"},
        {"<games><game id='2'><promoText>T</promoText><Link>L</Link></game></games>", false, 0,
         "game 2 lacks thumbURL"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(read(c.feed)) << c.feed;
        int chosen = 0;
        std::string fault;
        const bool read = PromoFeed::walkGames(
            games, 2,
            [&](const PromoGame& g) {
                // Only games with id 2 get here, and only with their three texts in place: the
                // game without thumbURL faults before the callback runs.
                EXPECT_EQ(g.promoText, "T");
                EXPECT_EQ(g.thumbURL, "U");
                EXPECT_EQ(g.link, "L");
                ++chosen;
                // After true the walk goes on, so the first case counts both games with id 2.
                return true;
            },
            fault);
        EXPECT_EQ(read, c.ok) << c.feed;
        EXPECT_EQ(chosen, c.chosen) << c.feed;
        EXPECT_EQ(fault, c.fault) << c.feed;
    }
}

TEST_F(PromoFeedReadTest, OnlyALinkWithThisAppsIdIsItsOwn) {
    eng().platform().setAppId("com.pendulumrush.game");
    EXPECT_TRUE(PromoFeed::isOwnGame("https://store.example/details?id=com.pendulumrush.game"));
    // The id is matched with its case, and the next line shows that a link holding only the start
    // of the app's id does not match.
    EXPECT_FALSE(PromoFeed::isOwnGame("https://store.example/details?id=COM.PENDULUMRUSH.GAME"));
    EXPECT_FALSE(PromoFeed::isOwnGame("https://store.example/details?id=com.pendulumrush"));
    eng().platform().setAppId("");
    EXPECT_FALSE(PromoFeed::isOwnGame("https://store.example/anything"));
}

}  // namespace pr::test
