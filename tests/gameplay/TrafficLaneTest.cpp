// Lane cars: the drive and its speed-up, the strike cycle, the lane-end restart, the twins' differences.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "gameplay/llanemove.h"
#include "gameplay/movesc.h"
#include "state/RunState.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/TestSupport.h"

namespace pr::test {

class TrafficLaneTest : public EngineFixture {
protected:
    void SetUp() override {
        startEngine("gameplay/data/traffic");
        logStart = Log::capturedCount();
    }
    SceneObject& find(const std::string& path) {
        SceneObject* o = eng().world().findByPath(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }
    void pausedSeconds(double s) {
        eng().time().setTimeScale(0.0);
        seconds(s);
        eng().time().setTimeScale(1.0);
    }
};

// Both lanes of the Strike and LaneEnd scenes: the car starts inside its lane's trigger.
struct Lane {
    const char* car;
    const char* restart;  // after a strike
    const char* end;      // after the lane end
    float push;           // side of the car's right axis the strike pushes to
    bool takesRotation;
    int resetsCounted;
};
const Lane kLanes[] = {
    {"LeftCar", "LeftRestart", "LeftEnd", 1.0f, false, 1},
    {"RightCar", "RightRestart", "RightEnd", -1.0f, true, 0},
};
constexpr float kDrive = 10.0f;
constexpr float kFrame = 1.0f / 60.0f;

TEST_F(TrafficLaneTest, StrikePushesAndHidesTheCarThenRestartsItAtOneSecondAndShowsItAtOnePointThree) {
    ASSERT_TRUE(eng().loadSceneNow("Strike"));
    const int resetsBefore = RunState::current().resetcoount;
    Vec3 startRight[2], struckAt[2];
    for (int i = 0; i < 2; ++i) startRight[i] = find(kLanes[i].car).transform().right();

    // Frame 1: both cars touch the pendulum on the first physics step.
    frames(1);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(kLanes[i].car);
        SceneObject& car = find(kLanes[i].car);
        EXPECT_FALSE(car.getComponent<MeshCollider>()->enabled());
        expectNear(car.getComponent<Rigidbody>()->pendingForce(), startRight[i] * (5000.0f * kLanes[i].push));
        struckAt[i] = car.transform().position();
    }
    EXPECT_EQ(logCount("colid"), 1);

    // The push is spent on the next step: the twins move to opposite sides.
    frames(1);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(kLanes[i].car);
        Vec3 moved = find(kLanes[i].car).transform().position() - struckAt[i];
        EXPECT_GT(moved.dot(startRight[i]) * kLanes[i].push, 0.0f);
    }

    frames(58);
    for (const Lane& lane : kLanes) EXPECT_FLOAT_EQ(find(lane.car).transform().position().y, 0.0f) << lane.car;
    EXPECT_EQ(RunState::current().resetcoount, resetsBefore);

    // Frame 61, one second after the strike: at the restart point, then one drive step on.
    frames(1);
    for (int i = 0; i < 2; ++i) {
        const Lane& lane = kLanes[i];
        SCOPED_TRACE(lane.car);
        SceneObject& car = find(lane.car);
        SceneObject& restart = find(lane.restart);
        expectNear(car.transform().position(), restart.transform().position() + Vec3{-kDrive * kFrame, 0, 0});
        expectNear(car.transform().right(), lane.takesRotation ? restart.transform().right() : startRight[i]);
        EXPECT_FALSE(car.getComponent<MeshCollider>()->enabled());
    }
    EXPECT_EQ(RunState::current().resetcoount, resetsBefore + 1);

    frames(17);
    for (const Lane& lane : kLanes) EXPECT_FALSE(find(lane.car).getComponent<MeshCollider>()->enabled()) << lane.car;
    frames(1);
    for (const Lane& lane : kLanes) EXPECT_TRUE(find(lane.car).getComponent<MeshCollider>()->enabled()) << lane.car;
    EXPECT_EQ(logCount("colid"), 1);
    EXPECT_EQ(RunState::current().resetcoount, resetsBefore + 1);
}

TEST_F(TrafficLaneTest, PauseHoldsTheRestartBack) {
    ASSERT_TRUE(eng().loadSceneNow("Strike"));
    frames(30);
    pausedSeconds(10.0);
    frames(30);
    for (const Lane& lane : kLanes) EXPECT_FLOAT_EQ(find(lane.car).transform().position().y, 0.0f) << lane.car;
    frames(1);
    for (const Lane& lane : kLanes) EXPECT_FLOAT_EQ(find(lane.car).transform().position().y, 1.0f) << lane.car;
}

TEST_F(TrafficLaneTest, LaneEndRestartsTheCarAfterOneSecondWithItsColliderOn) {
    ASSERT_TRUE(eng().loadSceneNow("LaneEnd"));
    const int resetsBefore = RunState::current().resetcoount;
    Vec3 startRight[2];
    for (int i = 0; i < 2; ++i) startRight[i] = find(kLanes[i].car).transform().right();
    frames(60);
    for (const Lane& lane : kLanes) EXPECT_FLOAT_EQ(find(lane.car).transform().position().y, 0.0f) << lane.car;
    frames(1);
    for (int i = 0; i < 2; ++i) {
        const Lane& lane = kLanes[i];
        SCOPED_TRACE(lane.car);
        SceneObject& car = find(lane.car);
        SceneObject& end = find(lane.end);
        expectNear(car.transform().position(), end.transform().position() + Vec3{-kDrive * kFrame, 0, 0});
        expectNear(car.transform().right(), lane.takesRotation ? end.transform().right() : startRight[i]);
        EXPECT_TRUE(car.getComponent<MeshCollider>()->enabled());
        EXPECT_FLOAT_EQ(car.getComponent<Rigidbody>()->velocity.x, -kDrive);
    }
    EXPECT_EQ(RunState::current().resetcoount, resetsBefore + kLanes[0].resetsCounted + kLanes[1].resetsCounted);
    EXPECT_EQ(logCount("colid"), 0);

    // The counter lives for the whole program: a reload keeps it and counts on.
    ASSERT_TRUE(eng().loadSceneNow("LaneEnd"));
    EXPECT_EQ(RunState::current().resetcoount, resetsBefore + 1);
    frames(61);
    EXPECT_EQ(RunState::current().resetcoount, resetsBefore + 2);
}

TEST_F(TrafficLaneTest, LaneSpeedRisesByTwoEveryTwentySecondsOfPlayInWorldAxes) {
    // The drive sets the velocity before the frame's delayed calls, so it follows the speed a frame later.
    const struct {
        double at;
        float speed, velocity;
    } checks[] = {{0.0, 10, 10},           {20.0 - kFrame, 10, 10}, {20.0, 12, 10},  {20.0 + kFrame, 12, 12},
                  {40.0 - kFrame, 12, 12}, {40.0, 14, 12},          {100.0, 20, 18}, {100.0 + kFrame, 20, 20}};
    for (bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused for 30 s at 5 s" : "never paused");
        ASSERT_TRUE(eng().loadSceneNow("Drive"));
        frames(1);
        double played = 0.0;
        for (const auto& check : checks) {
            if (paused && played < 5.0 && check.at >= 5.0) {
                seconds(5.0 - played);
                played = 5.0;
                pausedSeconds(30.0);
            }
            seconds(check.at - played);
            played = check.at;
            for (const Lane& lane : kLanes) {
                SCOPED_TRACE(lane.car);
                SceneObject& car = find(lane.car);
                EXPECT_FLOAT_EQ(car.getComponent<LaneMover>()->sped, check.speed) << check.at;
                expectNear(car.getComponent<Rigidbody>()->velocity, {-check.velocity, 0, 0});
            }
        }
    }
}

TEST_F(TrafficLaneTest, OnlyTheLeftTurningTwinIgnoresItsOwnLayer) {
    // Ignored pairs outlive loads, so the scene without the twin comes first.
    const struct {
        const char* scene;
        bool ignored;
    } cases[] = {{"LeftOnly", false}, {"Drive", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        ASSERT_TRUE(eng().loadSceneNow(c.scene));
        EXPECT_FALSE(eng().physics().layersIgnored(10, 10));
        frames(1);
        EXPECT_EQ(eng().physics().layersIgnored(10, 10), c.ignored);
    }
}

TEST_F(TrafficLaneTest, CarWithoutRigidBodyOrRestartPointsSaysSoAndOnlyThePendulumStrikesIt) {
    // The Vehicles scene has the pendulum at the origin and an untagged trigger at z = 10.
    const struct {
        const char* name;
        float z;
        int strikes;
    } cases[] = {{"at the pendulum", 0, 1}, {"at an untagged trigger", 10, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(eng().loadSceneNow("Vehicles"));
        logStart = Log::capturedCount();
        Ref<SceneObject> car = eng().instantiate(*eng().assets().loadTemplate("templates/BareCar"), {1, 0, c.z}, {});
        seconds(2.0);
        ASSERT_TRUE(car);
        EXPECT_EQ(logCount("llanemove on 'BareCar(Clone)' has no Rigidbody"), 1);
        EXPECT_EQ(logCount("colid"), c.strikes);
        EXPECT_EQ(car->getComponent<MeshCollider>()->enabled(), c.strikes == 0);
        // Without a restart point the restart is refused with a line and the car stays where it was.
        EXPECT_EQ(logCount("llanemove on 'BareCar(Clone)' has no restart point newpos"), c.strikes);
        expectNear(car->transform().position(), {1, 0, c.z});
    }
}

}  // namespace pr::test
