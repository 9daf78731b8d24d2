// The developer time-scale keys: each key's scale, key order when two go down together, rebinding.
#include <gtest/gtest.h>

#include <vector>

#include "extras/KeyPressPaused.h"
#include "tests/extras/ExtrasFixture.h"

namespace pr::test {

// Sends key presses to the Keys scene and reads the engine's time scale after each. Keys given to
// one press call are queued before a single frame runs, so the component meets them together.
class KeyPressPausedTest : public ExtrasFixture {
protected:
    void press(const std::vector<int>& keys) {
        for (int k : keys) eng().input().queueKeyDown(k);
        frames(1);
    }
    double scale() { return eng().time().timeScale(); }
};

TEST_F(KeyPressPausedTest, KeysSetTheTimeScaleAndTheFirstInOrderWins) {
    ASSERT_TRUE(eng().loadSceneNow("Keys"));
    frames(1);
    struct Step {
        std::vector<int> keys;
        double scale;
    };
    // The steps share one engine, and an empty or unrelated press must leave the scale of the step
    // before. The pairs show the order 7, 8, 9, 0: 7 beats 8, 8 beats 9, and 9 beats 0.
    const Step steps[] = {
        {{'8'}, 0.05},     {{}, 0.05},        {{'0'}, 1.0},      {{'7'}, 0.0},       {{'a', '5'}, 0.0}, {{'9'}, 0.3},
        {{'0', '7'}, 0.0}, {{'8', '7'}, 0.0}, {{'0', '9'}, 0.3}, {{'8', '9'}, 0.05}, {{'0'}, 1.0},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        press(steps[i].keys);
        EXPECT_DOUBLE_EQ(scale(), steps[i].scale) << "step " << i;
    }
}

TEST_F(KeyPressPausedTest, ReboundKeysReplaceTheDigits) {
    ASSERT_TRUE(eng().loadSceneNow("Keys"));
    auto* keys = eng().world().findByPath("DevKeys")->getComponent<KeyPressPaused>();
    ASSERT_NE(keys, nullptr);
    // The defaults are character codes: 55 to 57 are '7' to '9', and 48 is '0'.
    EXPECT_EQ(keys->motionSlow0, 55);
    EXPECT_EQ(keys->motionSlow1, 56);
    EXPECT_EQ(keys->motionMedium, 57);
    EXPECT_EQ(keys->motionFast, 48);
    keys->motionSlow1 = 's';
    // The old key comes first, while the scale is still 1, so any effect it kept would show.
    press({'8'});
    EXPECT_DOUBLE_EQ(scale(), 1.0);
    press({'s'});
    EXPECT_DOUBLE_EQ(scale(), 0.05);
}

}  // namespace pr::test
