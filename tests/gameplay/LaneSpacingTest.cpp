// The play scene's own traffic, played headless for minutes: lanes keep their cars apart, and the fifth target
// that gets past fails the run in that very frame.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/render/Animator.h"
#include "gameplay/LaneMover.h"
#include "gameplay/ui.h"
#include "state/RunState.h"
#include "tests/gameplay/PlaySceneFixture.h"

namespace pr::test {
namespace {

constexpr int kFps = 60;
// The striker reaches this far along the road on either side of the strike line, a car half its length.
constexpr float kStrikeReach = 1.2f + 1.8f;
constexpr float kCarLength = 3.6f;
constexpr float kLaneWidth = 3.0f;
// The striker crosses all four lanes in about this long (s).
constexpr float kSweep = 0.65f;
// Out at the back cars are held and placed unseen; past the lane end they wait to come back.
constexpr float kBack = 95.0f;
constexpr float kLaneEnd = -45.0f;

const char* const kLaneCars[] = {"CarA1", "CarA2", "CarA3", "CarB1", "BagB",  "CarB2", "CarB3",
                                 "CarC1", "CarC2", "CarC3", "CarD1", "CarD2", "BagD",  "CarD3"};

class LaneSpacingTest : public PlaySceneFixture {
protected:
    void SetUp() override {
        PlaySceneFixture::SetUp();
        for (const char* name : kLaneCars) {
            SceneObject* car = engine->world().findByPath(name);
            ASSERT_NE(car, nullptr) << name;
            cars.push_back(car);
        }
        SceneObject* ball = engine->world().findByPath("WreckingBall");
        ASSERT_NE(ball, nullptr);
        swing = ball->getComponent<Animator>();
        ASSERT_NE(swing, nullptr);
    }
    static bool onRoad(const SceneObject& car) {
        const Vec3 p = car.transform().position();
        return car.activeInHierarchy() && p.y > -1.0f && p.x < kBack && p.x > kLaneEnd;
    }
    static bool target(const SceneObject& car) { return car.tag == "finish"; }
    static float speedOf(const SceneObject& car) {
        const auto* mover = car.getComponent<LaneMover>();
        return mover ? mover->sped : 0.0f;
    }
    std::string now() { return std::to_string(engine->time().time()); }
    static bool forbidden(const SceneObject& car) { return car.tag == "fail"; }

    std::vector<SceneObject*> cars;
    Animator* swing = nullptr;
};

TEST_F(LaneSpacingTest, OverMinutesNoTargetRidesAlongAForbiddenCarAtTheStrikeLineAndNoLaneWelds) {
    // The swing runs free and a shield stays up, so cars are struck at random and every restart is played.
    constexpr int kFrames = 4 * 60 * kFps;
    // Frames in all in which a target and a forbidden car of any two lanes are both in the striker's reach.
    constexpr int kMostAbreast = kFps / 6;
    // Longest a target in reach keeps a forbidden car of another lane within one sweep of it.
    constexpr int kLongestWithinSweep = kFps * 6 / 10;
    int abreast = 0;
    std::string firstAbreast;
    std::map<std::pair<const SceneObject*, const SceneObject*>, int> near;
    int longest = 0;
    std::string longestPair;
    int welds = 0;
    std::string firstWeld;
    for (int f = 0; f < kFrames; ++f) {
        RunState::current().issheild = true;
        RunState::current().carpass = 0;
        engine->stepFixed();
        bool abreastNow = false;
        for (const SceneObject* a : cars) {
            if (!onRoad(*a)) continue;
            const Vec3 pa = a->transform().position();
            for (const SceneObject* b : cars) {
                if (b == a || !onRoad(*b)) continue;
                const Vec3 pb = b->transform().position();
                const bool sameLane = std::abs(pa.z - pb.z) < kLaneWidth * 0.5f;
                if (sameLane && b > a && std::abs(pa.x - pb.x) < kCarLength) {
                    if (welds++ == 0) firstWeld = a->name + " and " + b->name;
                }
                int& run = near[{a, b}];
                if (sameLane || !target(*a) || !forbidden(*b) || std::abs(pa.x) >= kStrikeReach) {
                    run = 0;
                    continue;
                }
                if (std::abs(pb.x) < kStrikeReach && !abreastNow) {
                    abreastNow = true;
                    if (abreast == 0) firstAbreast = a->name + " and " + b->name + " at " + now();
                }
                if (std::abs(pb.x - pa.x) < kStrikeReach + speedOf(*b) * kSweep) {
                    if (++run > longest) {
                        longest = run;
                        longestPair = a->name + " and " + b->name + " at " + now();
                    }
                } else {
                    run = 0;
                }
            }
        }
        if (abreastNow) ++abreast;
    }
    EXPECT_LE(abreast, kMostAbreast) << "first " << firstAbreast << " side by side at the strike line";
    EXPECT_LE(longest, kLongestWithinSweep) << longestPair << " within a sweep of each other at the strike line";
    EXPECT_EQ(welds, 0) << firstWeld << " overlap in their lane";
    EXPECT_EQ(RunState::current().failCause, FailCause::none);
}

TEST_F(LaneSpacingTest, TheFifthPassShowsTheFailPanelInTheFrameOfThePass) {
    // The pendulum held at the end of its swing strikes nothing, so the targets drive past.
    swing->setEnabled(false);
    const ui* hud = ui::instance();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(hud->failpanel);
    int frame = 0;
    for (; frame < 5 * 60 * kFps && RunState::current().carpass < ui::kPassLimit; ++frame) {
        const int before = RunState::current().carpass;
        engine->stepFixed();
        const int after = RunState::current().carpass;
        if (after > before && after < ui::kPassLimit) {
            EXPECT_FALSE(hud->failpanel->activeSelf()) << after;
        }
    }
    ASSERT_EQ(RunState::current().carpass, ui::kPassLimit);
    EXPECT_TRUE(hud->failpanel->activeSelf());
    EXPECT_EQ(RunState::current().failCause, FailCause::targetsPassed);
}

}  // namespace
}  // namespace pr::test
