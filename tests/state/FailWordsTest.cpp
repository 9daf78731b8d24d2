// The words that name why a run ended, shared by the endless fail panel and the level Game Over panel.
#include <gtest/gtest.h>

#include "state/FailWords.h"

namespace pr::test {

// Each row is judged on both texts, so a cause's title and reason must change together with its
// row here.
TEST(FailWordsTest, NamesEachCauseWithItsCount) {
    struct Case {
        FailCause cause;
        int count;
        int limit;
        const char* title;
        const char* reason;
    };
    // Counts read as words for one and five but as digits for 12 and 1500, and one car is
    // singular. The limit alters only the shield reasons: 2 taken with limit 1 names both numbers,
    // while limit 0 has its own sentence. A cause of none gives empty texts whatever the count.
    const Case cases[] = {
        {FailCause::forbiddenHit, 0, 0, "CRASHED!", "You hit a car without a coin"},
        {FailCause::targetsPassed, 5, 0, "TOO MANY MISSED!", "Five coin cars got past"},
        {FailCause::targetsPassed, 1, 0, "TOO MANY MISSED!", "One coin car got past"},
        {FailCause::targetsPassed, 12, 0, "TOO MANY MISSED!", "12 coin cars got past"},
        {FailCause::targetsPassed, 1500, 0, "TOO MANY MISSED!", "1500 coin cars got past"},
        {FailCause::tooManyShields, 2, 1, "TOO MANY SHIELDS!", "You took 2 shields, 1 allowed"},
        {FailCause::tooManyShields, 1, 0, "TOO MANY SHIELDS!", "You took a shield, and this level allows none"},
        {FailCause::none, 3, 0, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FailWords::title(c.cause), c.title) << c.reason;
        EXPECT_EQ(FailWords::reason(c.cause, c.count, c.limit), c.reason) << c.reason;
    }
}

}  // namespace pr::test
