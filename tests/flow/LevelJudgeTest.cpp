// The level judge hears strikes and the run's failure from the run state, so no strike is lost to arithmetic.
#include <gtest/gtest.h>

#include "flow/GameManager.h"
#include "flow/LevelJudge.h"
#include "state/RunState.h"
#include "tests/flow/FlowFixture.h"

namespace pr::test {

class LevelJudgeTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        open("flow/data/levels", "Judged");
        frames(1);
    }
    LevelJudge* judge() { return at("Judge")->getComponent<LevelJudge>(); }
    GameManager* panels() { return at("Panels")->getComponent<GameManager>(); }
};

TEST_F(LevelJudgeTest, FiveTargetStrikesInOneFrameAreFiveStrikes) {
    for (int i = 0; i < 5; ++i) RunState::current().targetStruck.emit();
    // Score from anything but a target strike counts for nothing.
    RunState::current().score += 160;
    frames(1);
    EXPECT_EQ(judge()->strikes, 5);
    EXPECT_TRUE(judge()->decided);
    EXPECT_TRUE(panels()->completed());
    RunState::current().targetStruck.emit();
    EXPECT_EQ(judge()->strikes, 5);
}

TEST_F(LevelJudgeTest, TheRunsFailureEndsTheLevelAsLost) {
    RunState::current().targetStruck.emit();
    RunState::current().runFailed.emit();
    frames(1);
    EXPECT_TRUE(judge()->decided);
    EXPECT_TRUE(panels()->over());
    EXPECT_FALSE(panels()->completed());
}

TEST_F(LevelJudgeTest, AJudgeOfAnUnloadedSceneHearsNothing) {
    ASSERT_TRUE(eng().loadSceneNow("Levels"));
    EXPECT_EQ(RunState::current().targetStruck.listenerCount(), 0u);
    EXPECT_EQ(RunState::current().runFailed.listenerCount(), 0u);
}

}  // namespace pr::test
