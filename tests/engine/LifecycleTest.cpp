// Hook order, activation rules and the per-frame call under a paused clock.
#include <gtest/gtest.h>

#include "tests/engine/EngineFixture.h"
#include "tests/engine/TestProbe.h"

namespace pr::test {

// Loads small scenes, steps frames and compares the hook calls that TestProbe components write to
// one shared journal. SetUp() empties the journal after the fixture's own setup, and tests clear
// it again after steps that only prepare the case. Create and enable run as soon as an object
// becomes active, while the first-frame and frame hooks wait for a stepped frame.
class LifecycleTest : public EngineFixture {
protected:
    std::vector<std::string>& j() { return TestProbe::journal(); }
    void SetUp() override {
        EngineFixture::SetUp();
        j().clear();
    }
};

TEST_F(LifecycleTest, SceneLoadRunsCreateAndEnableForAllBeforeAnyFirstFrame) {
    ASSERT_TRUE(eng().loadSceneNow("Alpha"));
    // The inactive sleeper gets nothing yet; first-frame hooks wait for the first frame.
    EXPECT_EQ(j(), (std::vector<std::string>{"root:create", "root:enable", "child:create", "child:enable"}));
    // Both objects get their first-frame hook before either gets its frame call.
    frames(1);
    EXPECT_EQ(j(), (std::vector<std::string>{"root:create", "root:enable", "child:create", "child:enable", "root:first",
                                             "child:first", "root:frame", "child:frame"}));
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedWhenFirstActivated) {
    ASSERT_TRUE(eng().loadSceneNow("Alpha"));
    frames(1);
    j().clear();
    SceneObject* sleeper = eng().world().findByPath("Sleeper");
    ASSERT_NE(sleeper, nullptr);
    sleeper->setActive(true);
    EXPECT_EQ(j(), (std::vector<std::string>{"sleeper:create", "sleeper:enable"}));
    // Switching off and on between frames repeats disable and enable but not create. The
    // first-frame hook has not run yet, so it comes once, in the next frame.
    sleeper->setActive(false);
    sleeper->setActive(true);
    frames(1);
    EXPECT_EQ(j(), (std::vector<std::string>{"sleeper:create", "sleeper:enable", "sleeper:disable", "sleeper:enable",
                                             "sleeper:first", "sleeper:frame"}));
}

TEST_F(LifecycleTest, DeactivatingParentDisablesChildrenAndDestroyRunsAtEndOfFrame) {
    ASSERT_TRUE(eng().loadSceneNow("Alpha"));
    frames(1);
    j().clear();
    SceneObject* root = eng().world().findByPath("Root");
    SceneObject* child = eng().world().findByPath("Root/Child");
    // Only the root's own flag changes. The child keeps its flag and goes inactive through its
    // parent, so reactivating the root is enough to bring it back.
    root->setActive(false);
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(j(), (std::vector<std::string>{"root:disable", "child:disable"}));
    root->setActive(true);
    // Drops the lines from switching the root off and on, so the next comparison holds only what
    // destroying it causes.
    j().clear();
    eng().destroy(root);
    // Marked, but alive until the frame ends.
    EXPECT_TRUE(root->alive());
    frames(1);
    // Each object is disabled and destroyed before the next one's turn, parent first. There are no
    // frame lines: a marked object gets no frame call in its last frame.
    EXPECT_EQ(j(), (std::vector<std::string>{"root:disable", "root:destroy", "child:disable", "child:destroy"}));
    EXPECT_EQ(eng().world().findByPath("Root"), nullptr);
}

TEST_F(LifecycleTest, FrameHooksRunWhileTimeScaleIsZero) {
    ASSERT_TRUE(eng().loadSceneNow("Alpha"));
    eng().time().setTimeScale(0);
    frames(5);
    auto* probe = eng().world().findByPath("Root")->getComponent<TestProbe>();
    EXPECT_EQ(probe->frames, 5);
    EXPECT_DOUBLE_EQ(eng().time().time(), 0.0);
    // Five frames of 1/60 s add up to about 0.083 s of real time, while the scaled clock stays at
    // 0.
    EXPECT_NEAR(eng().time().realTime(), 5.0 / 60.0, 1e-12);
    EXPECT_DOUBLE_EQ(eng().time().deltaTime(), 0.0);
    EXPECT_NEAR(eng().time().unscaledDeltaTime(), 1.0 / 60.0, 1e-12);
}

TEST_F(LifecycleTest, ObjectCreatedDuringFrameStartsNextFrame) {
    ASSERT_TRUE(eng().loadSceneNow("Beta"));
    frames(1);
    j().clear();
    SceneObject* late = eng().world().createObject("Late");
    // The new object is already active, so adding the component runs create and enable at once,
    // without a frame.
    late->addComponent<TestProbe>();
    EXPECT_EQ(j(), (std::vector<std::string>{"Late:create", "Late:enable"}));
    frames(1);
    EXPECT_EQ(j(), (std::vector<std::string>{"Late:create", "Late:enable", "Late:first", "Late:frame"}));
}

TEST_F(LifecycleTest, DisabledBehaviourGetsNoFrameCalls) {
    ASSERT_TRUE(eng().loadSceneNow("Beta"));
    auto* probe = eng().world().findByPath("BetaThing")->getComponent<TestProbe>();
    // Disabled after the load but before any frame, so the first-frame hook is held back too and
    // started() stays false.
    probe->setEnabled(false);
    frames(3);
    EXPECT_EQ(probe->frames, 0);
    EXPECT_FALSE(probe->started());
    probe->setEnabled(true);
    frames(1);
    // The three frames missed while disabled are not made up.
    EXPECT_EQ(probe->frames, 1);
}

}  // namespace pr::test
