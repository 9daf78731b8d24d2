// Tests for the animator: clip time on scaled frame time, speed, looping, holding the pose and child tracks.
#include "engine/render/Animator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "tests/engine/TestSupport.h"

namespace pr {
namespace {

EngineOptions testOptions() {
    return test::testOptions("render");
}

constexpr double kFrame = 1.0 / 60.0;

// A two-second clip that moves its object along x by one unit per second.
std::shared_ptr<AnimationClip> slideClip() {
    auto c = std::make_shared<AnimationClip>();
    c->name = "clips/Slide";
    c->length = 2.0;
    c->tracks.push_back({"", AnimationTrack::Property::Position, {{0.0, {0, 0, 0}}, {2.0, {2, 0, 0}}}});
    return c;
}

// Rotations equal up to the sign of the quaternion.
bool sameRotation(const Quat& a, const Quat& b) {
    return std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w) > 0.9999f;
}

class AnimatorTest : public ::testing::Test {
protected:
    void steps(int n) {
        for (int i = 0; i < n; ++i) eng.stepFixed();
    }
    Animator* sliding(float speed = 1.0f) {
        auto* a = obj->addComponent<Animator>();
        a->clip = slideClip();
        a->speed = speed;
        return a;
    }
    float x() const { return obj->transform().localPosition().x; }

    Engine eng{testOptions()};
    SceneObject* obj = eng.world().createObject("Pendulum");
};

TEST_F(AnimatorTest, OffHoldsThePoseAndOnResumesFromTheSameClipTime) {
    Animator* a = sliding();
    steps(30);
    EXPECT_NEAR(a->time(), 0.5, 1e-9);
    EXPECT_NEAR(x(), 0.5f, 1e-5f);

    a->setEnabled(false);
    // Something else moves the object while the animator is off; the animator must not undo it.
    obj->transform().setLocalPosition({9, 9, 9});
    steps(30);
    EXPECT_NEAR(a->time(), 0.5, 1e-9);
    EXPECT_EQ(obj->transform().localPosition(), (Vec3{9, 9, 9}));

    a->setEnabled(true);
    steps(1);
    EXPECT_NEAR(a->time(), 0.5 + kFrame, 1e-9);
    EXPECT_NEAR(x(), 0.5f + kFrame, 1e-5f);
}

TEST_F(AnimatorTest, SpeedScalesTheClipTime) {
    struct Case {
        float speed;
        double expected;
    };
    // Half a second of game time each; a negative speed plays backwards from the end.
    for (Case c : {Case{0.5f, 0.25}, Case{1.0f, 0.5}, Case{2.0f, 1.0}, Case{-1.0f, 1.5}}) {
        SCOPED_TRACE(c.speed);
        Animator* a = sliding(c.speed);
        steps(30);
        EXPECT_NEAR(a->time(), c.expected, 1e-6);
        EXPECT_NEAR(x(), c.expected, 1e-5);
        eng.destroy(obj);
        eng.stepFixed();
        obj = eng.world().createObject("Pendulum");
    }
}

TEST_F(AnimatorTest, LoopingWrapsAroundTheClipLength) {
    Animator* a = sliding();
    steps(150);
    EXPECT_NEAR(a->time(), 0.5, 1e-6);
    EXPECT_NEAR(a->normalizedTime(), 0.25, 1e-6);
    EXPECT_NEAR(x(), 0.5f, 1e-5f);
    // One long frame wraps more than once.
    eng.step(4.25);
    EXPECT_NEAR(a->time(), 0.75, 1e-6);
    EXPECT_NEAR(x(), 0.75f, 1e-5f);
}

TEST_F(AnimatorTest, ZeroTimeScaleOrZeroSpeedHoldsThePose) {
    struct Case {
        const char* what;
        double timeScale;
        float speed;
    };
    for (Case c : {Case{"time scale 0", 0.0, 1.0f}, Case{"speed 0", 1.0, 0.0f}}) {
        SCOPED_TRACE(c.what);
        Animator* a = sliding();
        steps(30);
        eng.time().setTimeScale(c.timeScale);
        a->speed = c.speed;
        obj->transform().setLocalPosition({9, 9, 9});
        steps(30);
        EXPECT_NEAR(a->time(), 0.5, 1e-9);
        EXPECT_EQ(obj->transform().localPosition(), (Vec3{9, 9, 9}));
        eng.time().setTimeScale(1.0);
        eng.destroy(obj);
        eng.stepFixed();
        obj = eng.world().createObject("Pendulum");
    }
}

TEST_F(AnimatorTest, SettingTheTimeWritesThePoseEvenAtSpeedZero) {
    Animator* a = sliding(0.0f);
    const FieldInfo* f = ClassRegistry::global().find("Animator")->field("time");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->set(a, Value(5.5)));
    EXPECT_NEAR(a->time(), 1.5, 1e-9);
    steps(1);
    EXPECT_NEAR(x(), 1.5f, 1e-5f);
    EXPECT_NEAR(*f->get(a).as<double>(), 1.5, 1e-9);
}

TEST_F(AnimatorTest, TracksReachChildrenAndRotationsInterpolateAsEulerDegrees) {
    SceneObject* arm = eng.world().createObject("Arm", obj);
    SceneObject* head = eng.world().createObject("Head", arm);
    auto* a = obj->addComponent<Animator>();
    a->clip = std::dynamic_pointer_cast<AnimationClip>(eng.assets().load("clip", "clips/Swing"));
    ASSERT_TRUE(a->clip);
    steps(60);
    EXPECT_NEAR(x(), 1.0f, 1e-5f);
    // Keys 0 and 360 degrees make a whole turn, so halfway is 180, not the identity a slerp would give.
    EXPECT_TRUE(sameRotation(head->transform().localRotation(), Quat::euler(0, 0, 180)));
    EXPECT_EQ(arm->transform().localRotation(), Quat{});
}

TEST_F(AnimatorTest, AMissingTrackTargetIsLoggedOnceAndTheRestStillPlays) {
    auto clip = slideClip();
    clip->tracks.push_back({"Nobody/Here", AnimationTrack::Property::Scale, {{0.0, {2, 2, 2}}}});
    auto* a = obj->addComponent<Animator>();
    a->clip = clip;
    const std::size_t before = Log::capturedCount();
    steps(30);
    auto lines = Log::capturedSince(before);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Nobody/Here"), std::string::npos);
    EXPECT_NEAR(x(), 0.5f, 1e-5f);
}

}  // namespace
}  // namespace pr
