// The best score: the first run always leaves a best, later runs only raise it.
#include <gtest/gtest.h>

#include "engine/SettingsStore.h"
#include "state/BestScore.h"

namespace pr::test {

TEST(BestScoreTest, TheFirstRunLeavesABestAndLaterRunsOnlyRaiseIt) {
    SettingsStore store;
    EXPECT_FALSE(BestScore::known(store));
    EXPECT_EQ(BestScore::read(store), 0);

    // A first run that scored nothing still ends the first run, with no "new best" to cheer.
    EXPECT_FALSE(BestScore::raise(store, 0));
    EXPECT_TRUE(BestScore::known(store));

    struct Case {
        int score;
        bool newBest;
        int after;
    };
    const Case cases[] = {{40, true, 40}, {40, false, 40}, {10, false, 40}, {90, true, 90}, {-5, false, 90}};
    for (const Case& c : cases) {
        EXPECT_EQ(BestScore::raise(store, c.score), c.newBest) << c.score;
        EXPECT_EQ(BestScore::read(store), c.after) << c.score;
    }
}

}  // namespace pr::test
