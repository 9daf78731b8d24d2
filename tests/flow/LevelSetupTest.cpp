// The level scene's setup and briefing: only the stored level's root is on, out-of-range levels are clamped.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/SceneObject.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flow/LevelManager.h"
#include "state/Preferences.h"
#include "tests/engine/TestSupport.h"
#include "tests/flow/FlowFixture.h"

namespace pr::test {

class LevelSetupTest : public LevelFixture {
protected:
    // Opens the level scene with LEVEL stored (none: the key is absent) and runs its first frame.
    void play(std::optional<int> level) {
        open("flow/data/levels", "Levels");
        if (level) eng().store().setInt("level", *level);
        frames(1);
    }
    void click(const std::string& path) {
        Button* b = at(path)->getComponent<Button>();
        ASSERT_TRUE(b->clickable()) << path;
        b->click();
    }
};

TEST_F(LevelSetupTest, OnlyTheStoredLevelIsSetUpAndOutOfRangeLevelsAreClamped) {
    struct Case {
        std::optional<int> stored;
        int played;
    };
    // The scene asks for test level 2; the player's stored level is played all the same.
    const Case cases[] = {{std::nullopt, 1}, {1, 1}, {2, 2}, {3, 3}, {0, 1}, {99, 3}, {-4, 1}};
    const Vec3 spawns[] = {{1, 0, 0}, {0, 2, 0}, {0, 0, 3}};
    const float yaw[] = {90, 180, 270};
    for (const Case& c : cases) {
        SCOPED_TRACE("stored " + (c.stored ? std::to_string(*c.stored) : std::string("absent")));
        play(c.stored);
        for (int level = 1; level <= 3; ++level)
            EXPECT_EQ(at("Level" + std::to_string(level))->activeSelf(), level == c.played) << level;
        EXPECT_EQ(at("Setup")->getComponent<LevelManager>()->level(), c.played);
        EXPECT_EQ(Preferences::Instance().Level(), c.played);
        const bool clamped = c.stored && *c.stored != c.played;
        // Test mode writes nothing; only a clamp stores the level it plays.
        EXPECT_EQ(eng().store().getInt("level", -1), c.stored ? c.played : -1);
        EXPECT_EQ(logCount("LevelManager: stored level "), clamped ? 1 : 0);
        EXPECT_EQ(logCount("level " + std::to_string(c.played)), 1);
        const Transform& player = at("Player")->transform();
        expectNear(player.position(), spawns[c.played - 1]);
        expectNear(player.forward(), Quat::euler(0, yaw[c.played - 1], 0) * Vec3{0, 0, 1});
        EXPECT_EQ(at("Canvas/Mission/Text")->getComponent<Text>()->text, "Brief " + std::to_string(c.played));
        EXPECT_TRUE(at("Canvas/Mission")->activeSelf());
    }
}

TEST_F(LevelSetupTest, BriefingOpensOverRunningPlayAndStopsItOnlyWhenReopened) {
    play(2);
    EXPECT_EQ(eng().time().timeScale(), 1.0);
    click("Canvas/Mission/Close");
    EXPECT_FALSE(at("Canvas/Mission")->activeSelf());
    click("Canvas/GamePlay/OpenBriefing");
    EXPECT_TRUE(at("Canvas/Mission")->activeSelf());
    EXPECT_EQ(eng().time().timeScale(), 0.0);
    click("Canvas/Mission/Close");
    EXPECT_EQ(eng().time().timeScale(), 1.0);
    EXPECT_FALSE(at("Canvas/Mission")->activeSelf());
}

}  // namespace pr::test
