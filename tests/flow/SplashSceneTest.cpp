// The splash screen moves to "MainMenu" after 3 s of game time: not before, later when slowed or paused.
#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "tests/flow/FlowFixture.h"

namespace pr::test {

// Each test starts on a fresh splash and checks the scene name just before and just after three
// seconds of game time, at different clock speeds and across a full stop.
class SplashSceneTest : public FlowFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        open("flow/data/splash", "Splash");
    }
};

TEST_F(SplashSceneTest, MovesToMainMenuAfterThreeSecondsOfGameTime) {
    struct Case {
        double scale;
        double realSeconds;
    };
    // Scale times real seconds is 3 in each case. At half speed the checks fall at 2.95 and 3.05
    // game seconds.
    const Case cases[] = {{1.0, 3.0}, {0.5, 6.0}, {2.0, 1.5}};
    for (const Case& c : cases) {
        // The case before ended in the menu, so the splash has to be loaded again.
        ASSERT_TRUE(eng().loadSceneNow("Splash"));
        eng().time().setTimeScale(c.scale);
        seconds(c.realSeconds - 0.1);
        EXPECT_EQ(eng().sceneName(), "Splash") << c.scale;
        seconds(0.2);
        EXPECT_EQ(eng().sceneName(), "MainMenu") << c.scale;
    }
}

TEST_F(SplashSceneTest, PauseHoldsTheSplashAndItsBar) {
    seconds(1.0);
    Image* bar = eng().world().findByPath("Canvas/Bar")->getComponent<Image>();
    const float before = bar->fill();
    eng().time().setTimeScale(0.0);
    seconds(10.0);
    EXPECT_EQ(eng().sceneName(), "Splash");
    EXPECT_FLOAT_EQ(bar->fill(), before);
    eng().time().setTimeScale(1.0);
    // 1.0 before the hold and 1.9 now make 2.9 game seconds; the last 0.2 crosses 3.
    seconds(1.9);
    EXPECT_EQ(eng().sceneName(), "Splash");
    seconds(0.2);
    EXPECT_EQ(eng().sceneName(), "MainMenu");
}

}  // namespace pr::test
