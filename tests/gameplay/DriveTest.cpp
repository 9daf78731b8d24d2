// The pendulum drive and the small effects: hold control, swing speed-up, spinner, drift, timer, fall flag.
#include <gtest/gtest.h>

#include <cmath>

#include <string>

#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "gameplay/WheelMover.h"
#include "gameplay/collisioncheck.h"
#include "gameplay/ui.h"
#include "state/RunState.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/TestSupport.h"

namespace pr::test {

// Checks the pendulum's hold button, its timed speed-up and several small components in the Drive
// scene. Two kinds of timing occur: the speed-up and the effect's switch-off follow game time and
// wait through a pause, while the wheel and the coin move a fixed amount per frame whatever the
// frame's length, yet stand still when the time scale is zero. The hold works by switching the
// pendulum's Animator off on press and on again on release, so its enabled flag shows whether the
// swing is held.
class DriveTest : public EngineFixture {
protected:
    void SetUp() override {
        startEngine("gameplay/data/contacts");
        ASSERT_TRUE(eng().loadSceneNow("Drive"));
        frames(1);
        hud = ui::instance();
        ASSERT_NE(hud, nullptr);
        swing = find("Pendulum")->getComponent<Animator>();
        logStart = Log::capturedCount();
    }
    SceneObject* find(const std::string& path) { return eng().world().findByPath(path); }
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }
    Button& control() { return *find("Hud/Btn")->getComponent<Button>(); }

    ui* hud = nullptr;
    Animator* swing = nullptr;
};

TEST_F(DriveTest, HoldWorksOnlyAtFullSpeed) {
    struct Case {
        double scale;
        bool heldAfterPress;
    };
    // Neither slowed nor quickened time lets a press through, so the hold depends on a scale of
    // exactly 1 and not merely on the game being unpaused.
    for (const Case c : {Case{1.0, true}, Case{0.0, false}, Case{0.5, false}, Case{2.0, false}}) {
        SCOPED_TRACE(c.scale);
        swing->setEnabled(true);
        eng().time().setTimeScale(c.scale);
        control().press();
        EXPECT_EQ(swing->enabled(), !c.heldAfterPress);
        control().release();
        EXPECT_TRUE(swing->enabled());
    }
}

TEST_F(DriveTest, ReleaseDuringAPauseLeavesTheSwingHeld) {
    control().press();
    hud->pause_btn();
    ASSERT_EQ(eng().time().timeScale(), 0.0);
    // The release is ignored while the scale is 0, so the swing stays held even after the resume.
    // It takes another press and release at full speed to free it.
    control().release();
    EXPECT_FALSE(swing->enabled());
    hud->resume_btn();
    control().press();
    control().release();
    EXPECT_TRUE(swing->enabled());
}

TEST_F(DriveTest, SwingSpeedsUpEveryTwentySecondsWhileThePanelIsShown) {
    seconds(19.9);
    EXPECT_FLOAT_EQ(swing->speed, 1.0f);
    seconds(0.2);
    EXPECT_FLOAT_EQ(swing->speed, 1.25f);
    EXPECT_EQ(logLines(), std::vector<std::string>{"animsped1.25"});
    hud->gameplay_panel->setActive(false);
    // These 20 s run from 20.1 s to 40.1 s of play, past the next step, which is skipped because
    // the panel is hidden.
    seconds(20);
    EXPECT_FLOAT_EQ(swing->speed, 1.25f);
    EXPECT_EQ(logCount("animsped"), 1);
    hud->gameplay_panel->setActive(true);
    // An odd starting speed shows that the step adds 0.25: 0.1 becomes 0.35, where a factor of
    // 1.25 would give 0.125.
    swing->speed = 0.1f;
    seconds(20);
    EXPECT_FLOAT_EQ(swing->speed, 0.35f);
    EXPECT_EQ(logCount("animsped0.35"), 1);
}

TEST_F(DriveTest, APauseDelaysTheSpeedUp) {
    seconds(10);
    hud->pause_btn();
    seconds(15);
    hud->resume_btn();
    // Play time is 10 + 9.9 = 19.9 s although nearly 35 s of frames have run, so the step is not
    // due yet.
    seconds(9.9);
    EXPECT_FLOAT_EQ(swing->speed, 1.0f);
    seconds(0.2);
    EXPECT_FLOAT_EQ(swing->speed, 1.25f);
}

TEST_F(DriveTest, WheelTurnsAFixedAnglePerFrame) {
    // Where the wheel's local x and y axes point after FRAMES frames, worked out by hand.
    struct Case {
        bool x, y, z;
        float direction, speed;
        double frameTime;
        int frames;
        Vec3 xAxis, yAxis;
    };
    const float c30 = std::cos(30.0f * 3.14159265f / 180.0f);
    // In the last row the turns build on each other, so a vector passes through z, then y, then x.
    // The x axis goes to y, stays there, and ends on z. Turning about the fixed world axes instead
    // would end on -z.
    const Case cases[] = {
        // 3 x 10 degrees about y, whatever the frame time.
        {false, true, false, 1.0f, 10.0f, 1.0 / 60, 3, {c30, 0, -0.5f}, {0, 1, 0}},
        {false, true, false, 1.0f, 10.0f, 1.0 / 30, 3, {c30, 0, -0.5f}, {0, 1, 0}},
        // The other way about x.
        {true, false, false, -1.0f, 10.0f, 1.0 / 60, 3, {1, 0, 0}, {0, c30, -0.5f}},
        // A quarter turn about local x, then local y, then local z: the order shows in the result.
        {true, true, true, 1.0f, 90.0f, 1.0 / 60, 1, {0, 0, 1}, {0, -1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << c.y << c.z << " dir " << c.direction << " dt " << c.frameTime);
        SceneObject* wheel = eng().world().createObject("Spinner");
        auto* w = wheel->addComponent<WheelMover>();
        w->X = c.x;
        w->Y = c.y;
        w->Z = c.z;
        w->direction = c.direction;
        w->turnSpeed = c.speed;
        for (int i = 0; i < c.frames; ++i) eng().step(c.frameTime);
        expectNear(wheel->transform().rotation() * Vec3{1, 0, 0}, c.xAxis);
        expectNear(wheel->transform().rotation() * Vec3{0, 1, 0}, c.yAxis);
    }
}

TEST_F(DriveTest, SceneWheelTurnsTenDegreesAFrameAboutY) {
    // Adds 30 frames to the one that SetUp ran.
    seconds(0.5);
    // 31 frames since it started: 310 degrees.
    expectNear(find("Wheel")->transform().rotation() * Vec3{1, 0, 0}, Quat::euler(0, 310, 0) * Vec3{1, 0, 0});
}

TEST_F(DriveTest, CoinDriftsAlongItsOwnUpAxisPerFrame) {
    SceneObject* coin = find("Coin");
    const Vec3 start = coin->transform().position();
    // Frames of double length over one second tell the two rules apart: 30 steps of 0.05 give 1.5,
    // while a drift of 3 per second, the same speed at 60 frames, would give 3.
    for (int i = 0; i < 30; ++i) eng().step(1.0 / 30);
    // Turned 90 degrees about z, its up axis points along -x.
    expectNear(coin->transform().position(), start + Vec3{-1.5f, 0, 0});
}

TEST_F(DriveTest, CoinAndWheelHoldStillWhileGameTimeStandsStill) {
    // The per-frame drift and spin would keep a paused picture changing, so it would be drawn again every frame.
    SceneObject* coin = find("Coin");
    SceneObject* wheel = find("Wheel");
    eng().time().setTimeScale(0.0);
    const Vec3 at = coin->transform().position();
    const Vec3 facing = wheel->transform().rotation() * Vec3{1, 0, 0};
    seconds(1);
    expectNear(coin->transform().position(), at);
    expectNear(wheel->transform().rotation() * Vec3{1, 0, 0}, facing);
    eng().time().setTimeScale(1.0);
    frames(1);
    // One frame after time resumes the coin has moved a single step, so the standstill is not made
    // up for.
    expectNear(coin->transform().position(), at + Vec3{-0.05f, 0, 0});
}

TEST_F(DriveTest, EffectSwitchesOffTenGameSecondsAfterItStarts) {
    SceneObject* effect = find("Effect");
    hud->pause_btn();
    // Activated during the pause, so its ten seconds begin only when play resumes and the 30 s of
    // paused frames use up none of them.
    effect->setActive(true);
    seconds(30);
    EXPECT_TRUE(effect->activeSelf());
    hud->resume_btn();
    seconds(9.9);
    EXPECT_TRUE(effect->activeSelf());
    seconds(0.2);
    EXPECT_FALSE(effect->activeSelf());
}

TEST_F(DriveTest, FallFlagGivesTheObjectOneBody) {
    SceneObject* body = find("Body");
    ASSERT_EQ(body->getComponent<Rigidbody>(), nullptr);
    frames(3);
    EXPECT_EQ(body->getComponent<Rigidbody>(), nullptr);
    // The flag is raised twice and is cleared within a frame both times, but the second time must
    // not add another Rigidbody.
    for (int i = 0; i < 2; ++i) {
        RunState::current().fall = true;
        frames(1);
        EXPECT_FALSE(RunState::current().fall);
    }
    ASSERT_EQ(body->getComponents<Rigidbody>().size(), 1u);
}

}  // namespace pr::test
