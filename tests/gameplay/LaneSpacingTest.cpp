// The play scene's own traffic, played headless for minutes: lanes keep their cars apart, and the fifth target
// that gets past fails the run in that very frame.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/render/Animator.h"
#include "gameplay/ui.h"
#include "state/RunState.h"

namespace pr::test {
namespace {

constexpr int kFps = 60;
// The striker reaches this far along the road on either side of the strike line, a car half its length.
constexpr float kStrikeReach = 1.2f + 1.8f;
constexpr float kCarLength = 3.6f;
constexpr float kLaneWidth = 3.0f;
// Out at the back cars are held and placed unseen; past the lane end they wait to come back.
constexpr float kBack = 95.0f;
constexpr float kLaneEnd = -45.0f;

const char* const kLaneCars[] = {"CarA1", "CarA2", "CarA3", "CarB1", "BagB", "CarB2", "CarB3",
                                 "CarC1", "CarC2", "CarC3", "CarD1", "CarD2", "BagD",  "CarD3"};

class LaneSpacingTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEchoStderr(false);
        EngineOptions o;
        o.assetRoot = PR_ASSET_DIR;
        engine.emplace(o);
        RunState::current().carpass = 0;
        ASSERT_TRUE(engine->loadSceneNow("GamePlay"));
        engine->stepFixed();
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
    void TearDown() override {
        engine.reset();
        Log::setEchoStderr(true);
    }
    static bool onRoad(const SceneObject& car) {
        const Vec3 p = car.transform().position();
        return car.activeInHierarchy() && p.y > -1.0f && p.x < kBack && p.x > kLaneEnd;
    }
    static bool target(const SceneObject& car) { return car.tag == "finish"; }
    static bool forbidden(const SceneObject& car) { return car.tag == "fail"; }

    std::optional<Engine> engine;
    std::vector<SceneObject*> cars;
    Animator* swing = nullptr;
};

TEST_F(LaneSpacingTest, OverMinutesNoTargetRidesAlongAForbiddenCarAtTheStrikeLineAndNoLaneWelds) {
    // The swing runs free and a shield stays up, so cars are struck at random and every restart is played.
    constexpr int kFrames = 4 * 60 * kFps;
    constexpr int kLongestAbreast = kFps * 3 / 10;
    std::map<std::pair<const SceneObject*, const SceneObject*>, int> abreast;
    int longest = 0;
    std::string longestPair;
    int welds = 0;
    std::string firstWeld;
    for (int f = 0; f < kFrames; ++f) {
        RunState::current().issheild = true;
        RunState::current().carpass = 0;
        engine->stepFixed();
        for (const SceneObject* a : cars) {
            if (!onRoad(*a)) continue;
            const Vec3 pa = a->transform().position();
            for (const SceneObject* b : cars) {
                if (b <= a || !onRoad(*b)) continue;
                const Vec3 pb = b->transform().position();
                const float across = std::abs(pa.z - pb.z);
                if (across < kLaneWidth * 0.5f && std::abs(pa.x - pb.x) < kCarLength) {
                    if (welds++ == 0) firstWeld = a->name + " and " + b->name;
                }
                const bool pair = (target(*a) && forbidden(*b)) || (forbidden(*a) && target(*b));
                const bool beside = std::abs(across - kLaneWidth) < kLaneWidth * 0.5f;
                int& run = abreast[{a, b}];
                if (pair && beside && std::abs(pa.x) < kStrikeReach && std::abs(pb.x) < kStrikeReach) {
                    if (++run > longest) {
                        longest = run;
                        longestPair = a->name + " and " + b->name + " at " + std::to_string(engine->time().time());
                    }
                } else {
                    run = 0;
                }
            }
        }
    }
    EXPECT_LE(longest, kLongestAbreast) << longestPair << " side by side at the strike line";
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
