// The play scene's director: set-up from the menu's choices, layer pairs, coin patterns and the spawn cycle.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "flow/MainMenuUI.h"
#include "gameplay/failcar.h"
#include "gameplay/gamecontrol.h"
#include "gameplay/sheilcontrol.h"
#include "state/RunState.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/TestSupport.h"

namespace pr::test {

namespace {
// Steps the director's scene at a fixed 60 frames per second and compares what it shows and spawns
// with a timetable. start loads a scene and sets the frame counter to zero, playTo advances to an
// absolute time while a chosen stretch runs paused, and track notes after each step which clones
// appeared or vanished. Paused frames count in the timetable but add no game time, so a pause
// moves later events back by its length. Choices from the menu come from RunState and have to be
// set before the load.
constexpr int kFps = 60;
int toFrames(double s) {
    // Rounding matters for times such as 60 - 1/60, which must give exactly 3599 frames even if
    // the product lands slightly below.
    return static_cast<int>(std::lround(s * kFps));
}

// A clone of the spawn cycle, seen from the frame it appeared to the frame it went.
struct Spawn {
    // The reference turns false when the clone is destroyed, and goneAt stays at -1 until that has
    // been noticed.
    Ref<SceneObject> object;
    std::string name;
    bool hazard;
    int frame;                     // frames after the first frame
    double bornAt, goneAt = -1.0;  // game time
    Vec3 position;
    Vec3 right;
    bool parented;
};
}  // namespace

class DirectorTest : public EngineFixture {
protected:
    void SetUp() override {
        startEngine("gameplay/data/traffic");
        logStart = Log::capturedCount();
        RunState::current().envnumber = 1;
    }

    // Loads the scene and runs its first frame; later times count from there.
    void start(const std::string& scene) {
        ASSERT_TRUE(eng().loadSceneNow(scene));
        firstFrame();
    }
    void firstFrame() {
        frames(1);
        elapsed = 0;
        // A test may start several runs, so clones noted in the last one must not count in this
        // one.
        spawns.clear();
    }
    // Steps to SECONDS after the first frame; frames in [pauseFrom, pauseFrom + pauseFor) run paused.
    void playTo(double seconds) {
        // The target is counted from the first frame, not from the last call, so calls must go
        // forward in time; an earlier target steps nothing.
        const int target = toFrames(seconds);
        while (elapsed < target) {
            const bool paused = elapsed >= pauseFrom && elapsed < pauseFrom + pauseFor;
            eng().time().setTimeScale(paused ? 0.0 : 1.0);
            eng().stepFixed();
            ++elapsed;
            track();
        }
        eng().time().setTimeScale(1.0);
    }
    void track() {
        const double now = eng().time().time();
        // Vanished clones are stamped with game time before new ones are looked for, so a clone's
        // lifetime leaves out paused frames.
        for (Spawn& s : spawns)
            if (!s.object && s.goneAt < 0) s.goneAt = now;
        eng().world().forEachObject([&](SceneObject& o) {
            const bool hazard = o.getComponent<failcar>() != nullptr;
            if (!hazard && !o.getComponent<sheilcontrol>()) return true;
            for (const Spawn& s : spawns)
                if (s.object.get() == &o) return true;
            // Position, direction and parent are copied when the clone is first seen, so what it
            // does later cannot change the record.
            spawns.push_back({&o, o.name, hazard, elapsed, now, -1.0, o.transform().position(), o.transform().right(),
                              o.parent() != nullptr});
            return true;
        });
    }
    std::vector<double> spawnTimes(bool hazard) const {
        std::vector<double> out;
        // Whole seconds divide exactly, for example 1980 frames / 60 = 33, so the lists can be
        // compared without a tolerance.
        for (const Spawn& s : spawns)
            if (s.hazard == hazard) out.push_back(static_cast<double>(s.frame) / kFps);
        return out;
    }
    SceneObject& find(const std::string& path) {
        SceneObject* o = eng().world().findByPath(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    std::set<int> shownCoins() {
        std::set<int> out;
        for (int i = 0; i < 6; ++i)
            if (find("Coins/C" + std::to_string(i)).activeSelf()) out.insert(i);
        return out;
    }
    gamecontrol& director() { return *find("Director").getComponent<gamecontrol>(); }

    int elapsed = 0;
    int pauseFrom = 0, pauseFor = 0;
    std::vector<Spawn> spawns;
};

TEST_F(DirectorTest, SetUpShowsTheChosenEnvironmentSkyAndPendulumAndMarkersZeroAndFive) {
    // In this order: environment 3 must not keep what 1 and 2 set.
    const struct {
        int env, pendulum;
        const char* shownEnv;  // null: none
        int sky;               // 1, 2, or 0 for the scene's own
    } cases[] = {{1, 0, "Env1", 1}, {2, 1, "Env2", 2}, {3, 3, "Env3", 1}, {0, 2, nullptr, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE("environment " + std::to_string(c.env));
        RunState::current().envnumber = c.env;
        RunState::current().pendulu_no = c.pendulum;
        ASSERT_TRUE(eng().loadSceneNow("Director"));
        // No frame has run since the load, so these checks hold for set-up done during the load
        // itself. The null test comes first because a std::string must not be built from a null
        // pointer.
        for (const char* env : {"Env1", "Env2", "Env3"})
            EXPECT_EQ(find(env).activeSelf(), c.shownEnv && std::string(env) == c.shownEnv) << env;
        const auto& sky = eng().skybox();
        ASSERT_NE(sky, nullptr);
        if (c.sky == 0) {
            EXPECT_FLOAT_EQ(sky->color.r, 0.5f);
        } else {
            EXPECT_EQ(sky, c.sky == 1 ? director().SkyBox1 : director().SkyBox2);
        }
        for (int p = 0; p < 4; ++p)
            EXPECT_EQ(find("Pendulums/P" + std::to_string(p)).activeSelf(), p == c.pendulum) << p;
        EXPECT_EQ(shownCoins(), (std::set<int>{0, 5}));
    }
}

TEST_F(DirectorTest, FirstFrameIgnoresExactlyTheFiveLayerPairs) {
    const std::set<std::pair<int, int>> pairs = {{12, 12}, {11, 12}, {10, 13}, {10, 14}, {13, 14}};
    ASSERT_TRUE(eng().loadSceneNow("Director"));
    // No pair may be ignored before the first frame, which ties the five pairs found afterwards to
    // that frame.
    for (int a = 0; a < 32; ++a)
        for (int b = a; b < 32; ++b) ASSERT_FALSE(eng().physics().layersIgnored(a, b));
    frames(1);
    // Both orders of each pair are asked, and min and max bring them to the stored form: 12 with
    // 11 is looked up as {11, 12}.
    for (int a = 0; a < 32; ++a)
        for (int b = 0; b < 32; ++b)
            EXPECT_EQ(eng().physics().layersIgnored(a, b), pairs.count({std::min(a, b), std::max(a, b)}) == 1)
                << a << " with " << b;
}

TEST_F(DirectorTest, CoinPatternsChangeAtSixtyEightySixAndOneFortySixSecondsOfPlay) {
    const struct {
        const char* name;
        double pauseAt, pauseFor;
    } pauses[] = {{"never paused", 0, 0}, {"paused 10 s at 30 s", 30, 10}, {"paused 7 s at 100 s", 100, 7}};
    // Each change is checked on the frame before it and on the frame itself. The entries at 206
    // and 250 show that the last pattern stays.
    const struct {
        double at;  // game seconds after the first frame
        std::set<int> shown;
    } checks[] = {{0, {0, 5}},  {60 - 1.0 / kFps, {0, 5}},  {60, {1, 4}},  {86 - 1.0 / kFps, {1, 4}},
                  {86, {0, 4}}, {146 - 1.0 / kFps, {0, 4}}, {146, {2, 3}}, {206, {2, 3}},
                  {250, {2, 3}}};
    for (const auto& p : pauses) {
        SCOPED_TRACE(p.name);
        pauseFrom = toFrames(p.pauseAt);
        pauseFor = toFrames(p.pauseFor);
        start("Director");
        for (const auto& check : checks) {
            // A pause that began before a change moves it later by the pause.
            playTo(check.at + (check.at > p.pauseAt ? p.pauseFor : 0.0));
            EXPECT_EQ(shownCoins(), check.shown) << check.at;
        }
    }
    EXPECT_EQ(logLines(), std::vector<std::string>{});
}

TEST_F(DirectorTest, HazardEveryEighteenSecondsFromFifteenAndShieldThreeSecondsAfterEach) {
    // In the paused case the hazard at 15 s comes before the pause and keeps its time. Whatever
    // follows moves by 5 s: the shield from 18 to 23, the next hazard from 33 to 38.
    const struct {
        const char* name;
        double pauseAt, pauseFor;
        std::vector<double> hazards, shields;
    } cases[] = {
        {"never paused", 0, 0, {15, 33, 51}, {18, 36, 54}},
        {"paused 5 s at 16 s", 16, 5, {15, 38, 56}, {23, 41, 59}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pauseFrom = toFrames(c.pauseAt);
        pauseFor = toFrames(c.pauseFor);
        start("Director");
        playTo(60);
        EXPECT_EQ(spawnTimes(true), c.hazards);
        EXPECT_EQ(spawnTimes(false), c.shields);
        SceneObject& point = find("Spawn");
        for (const Spawn& s : spawns) {
            SCOPED_TRACE(s.name);
            expectNear(s.position, point.transform().position());
            expectNear(s.right, point.transform().right());
            EXPECT_FALSE(s.parented);
            // Gone five seconds of play after its first frame, the frame after it appeared.
            if (s.goneAt >= 0) {
                EXPECT_NEAR(s.goneAt - s.bornAt, 5.0 + 1.0 / kFps, 1e-6);
            }
        }
    }
}

TEST_F(DirectorTest, HazardTemplateIsChosenFromAllOfTheList) {
    const struct {
        const char* scene;
        std::set<std::string> chosen;
    } cases[] = {
        {"Director", {"Hazard0(Clone)", "Hazard1(Clone)", "Hazard2(Clone)"}},
        {"DirectorOne", {"Hazard2(Clone)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        start(c.scene);
        // This is the time of the thirtieth hazard, 537 s. With even, independent picks from three
        // templates, the chance of one never turning up in 30 draws is below two in 100,000.
        playTo(15 + 18 * 29);
        std::set<std::string> chosen;
        int hazards = 0;
        for (const Spawn& s : spawns)
            if (s.hazard) chosen.insert(s.name), ++hazards;
        EXPECT_EQ(hazards, 30);
        EXPECT_EQ(chosen, c.chosen);
    }
}

TEST_F(DirectorTest, ReloadStartsTheRunAfresh) {
    start("Director");
    // Seventy seconds lies between the hazard at 69 s and its shield due at 72 s. A timer that
    // outlived the reload would drop that shield about 2 s into the new run, where the list must
    // still be empty.
    playTo(70);
    ASSERT_EQ(shownCoins(), (std::set<int>{1, 4}));
    // The restart button's load: the new scene replaces the old at the end of the frame.
    ASSERT_TRUE(eng().loadScene("Director"));
    frames(1);
    EXPECT_EQ(shownCoins(), (std::set<int>{0, 5}));
    // The frame above ended with the swap, so the new scene's own first frame runs here, and the
    // times below count from it.
    firstFrame();
    playTo(15 - 1.0 / kFps);
    EXPECT_TRUE(spawns.empty());
    playTo(15);
    EXPECT_EQ(spawnTimes(true), std::vector<double>{15});
}

}  // namespace pr::test
