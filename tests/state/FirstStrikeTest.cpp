// The first strike: marked once a strike scores, and proven for a returning player by a best above 0.
#include <gtest/gtest.h>

#include "engine/SettingsStore.h"
#include "state/BestScore.h"
#include "state/FirstStrike.h"

namespace pr::test {

TEST(FirstStrikeTest, AStrikeOrABestAboveZeroCountsAndARunThatScoredNothingDoesNot) {
    struct Case {
        const char* what;
        int best;  // -1: no best stored
        int key;   // -1: no key stored
        bool made;
    };
    const Case cases[] = {{"a new player", -1, -1, false},
                          {"a first run that scored 0", 0, -1, false},
                          {"a player from before the key", 40, -1, true},
                          {"a strike marked", 0, 1, true},
                          {"a stray value", -1, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SettingsStore store;
        if (c.best >= 0) store.setInt(BestScore::kKey, c.best);
        if (c.key >= 0) store.setInt(FirstStrike::kKey, c.key);
        EXPECT_EQ(FirstStrike::made(store), c.made);
    }
}

TEST(FirstStrikeTest, MarkingStoresOneAndStaysMarked) {
    SettingsStore store;
    FirstStrike::mark(store);
    EXPECT_EQ(store.getInt(FirstStrike::kKey, 0), 1);
    FirstStrike::mark(store);
    EXPECT_TRUE(FirstStrike::made(store));
}

}  // namespace pr::test
