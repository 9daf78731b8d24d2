// The in-scene pendulum chooser: game time held until a pick, the pick shown with its object.
#include <gtest/gtest.h>

#include <string>

#include "flow/SelectionOfPendulam.h"
#include "state/RunState.h"
#include "tests/flow/MainMenuFixture.h"

namespace pr::test {

class MainMenuPendulumChooserTest : public MainMenuFixture {
protected:
    // Runs the chooser's operation NAME as its scene button would.
    void call(const std::string& name) {
        auto* chooser = at("Chooser")->getComponent<SelectionOfPendulam>();
        chooser->classInfo()->op(name)->call(chooser, 0);
    }
};

TEST_F(MainMenuPendulumChooserTest, HoldsGameTimeUntilAPendulumIsPicked) {
    for (int pick = 1; pick <= 4; ++pick) {
        SCOPED_TRACE("pick " + std::to_string(pick));
        ASSERT_TRUE(eng().loadSceneNow("Chooser"));
        frames(1);
        EXPECT_EQ(eng().time().timeScale(), 0.0);
        RunState::current().pendulu_no = 2;
        call("Pendulam_" + std::to_string(pick));
        EXPECT_EQ(eng().time().timeScale(), 1.0);
        EXPECT_FALSE(shown("Selection"));
        for (int i = 1; i <= 4; ++i) {
            EXPECT_EQ(shown("P" + std::to_string(i)), i == pick) << i;
            EXPECT_EQ(shown("B" + std::to_string(i)), i == pick) << i;
        }
        EXPECT_EQ(RunState::current().pendulu_no, 2);
    }
}

TEST_F(MainMenuPendulumChooserTest, LeavingForTheMenuWithoutAPickLetsTimeRunAgain) {
    ASSERT_TRUE(eng().loadSceneNow("Chooser"));
    frames(1);
    call("Btn_MainMenu");
    frames(1);
    EXPECT_EQ(eng().sceneName(), "MainMenu");
    // The menu's start waits on game time: a held clock would never reach the play scene.
    EXPECT_EQ(eng().time().timeScale(), 1.0);
}

}  // namespace pr::test
