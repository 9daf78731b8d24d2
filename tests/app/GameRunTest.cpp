// The program hands the game's identity to the engine and the window, and ends runs whose game time stands still;
// the engine on its own knows no game.
#include <gtest/gtest.h>

#include "app/GameRun.h"
#include "app/HeadlessPlay.h"
#include "app/WindowRun.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/render/Renderer.h"
#include "engine/window/Window.h"
#include "tests/engine/EngineFixture.h"

namespace pr::test {

// Checks what GameRun makes of a command line (engine options, window options, online or not) and
// how the headless and windowed loops end when game time makes no headway. The option tests mostly
// read values back without playing. The still-time tests drive a real engine with a wall clock
// passed in as a function, so long waits cost no real time, and read the frame count to see how
// far the loop got.
TEST(GameRunTest, TheEngineAndTheWindowCarryTheGamesIdentity) {
    Log::setEchoStderr(false);
    GameRun run(CommandLine{}, "pendulum-rush");
    EngineOptions o = run.engineOptions();
    // With no data folder, the engine built here does not depend on progress stored on the
    // machine.
    o.dataDir.reset();
    {
        // The block destroys this engine before the bare one is made below; Engine::get() reaches
        // a single engine.
        Engine engine(o);
        EXPECT_EQ(engine.platform().appId(), "com.pendulumrush.game");
        EXPECT_EQ(engine.platform().version(), PR_VERSION);
    }
    EXPECT_EQ(run.windowOptions().title, "Pendulum Rush");
    EXPECT_TRUE(o.network) << "the program hands the engine its build's network";

    Engine bare(EngineOptions{});
    EXPECT_EQ(bare.platform().appId(), "");
    EXPECT_EQ(bare.platform().version(), "");
    // The echo is a setting of the whole process, so it is turned back on for the tests that
    // follow.
    Log::setEchoStderr(true);
}

TEST(GameRunTest, TheAdFlagsAndTheWindowShapeTheSandboxNetwork) {
    // The plain run is compared with the network's own defaults, not with fixed numbers, so
    // changing a default does not break the test.
    const SandboxSettings defaults;
    GameRun plain(CommandLine{}, "pendulum-rush");
    EXPECT_EQ(plain.engineOptions().ads.fill, defaults.fill);
    EXPECT_DOUBLE_EQ(plain.engineOptions().ads.latency, defaults.latency);
    EXPECT_FALSE(plain.engineOptions().ads.interactive);
    EXPECT_TRUE(plain.engineOptions(true).ads.interactive) << "a window has a player to close the ads";

    CommandLine cl;
    cl.adsFill = false;
    cl.adsLatency = 1.5;
    const EngineOptions o = GameRun(cl, "pendulum-rush").engineOptions();
    EXPECT_FALSE(o.ads.fill);
    EXPECT_DOUBLE_EQ(o.ads.latency, 1.5);
}

TEST(GameRunTest, WebRequestsGoOnlineInAWindowUnlessToldOtherwiseAndNeverInAScript) {
    struct Case {
        std::vector<std::string> args;
        bool windowed;
        bool online;
    };
    // Each row gives the arguments, whether there is a window and whether requests go online. The
    // script rows have a window, which alone would mean online as in the first row, so they show
    // that the script decides.
    const std::vector<Case> cases = {
        {{}, true, true},
        {{}, false, false},
        {{"--net", "online"}, false, true},
        {{"--net", "offline"}, true, false},
        {{"--script", "a.script"}, true, false},
        {{"--script", "a.script", "--net", "offline"}, true, false},
    };
    for (const Case& c : cases) {
        CommandLine cl;
        std::string err;
        ASSERT_TRUE(CommandLine::parse(c.args, cl, err)) << err;
        EXPECT_EQ(GameRun(cl, "pendulum-rush").netOnline(c.windowed), c.online)
            << testing::PrintToString(c.args) << " windowed " << c.windowed;
    }
}

namespace {

// A window that is never in focus, over a renderer that draws nothing.
class AwayWindow : public Window {
public:
    struct Blank : Renderer {
        void draw(const SceneDrawList&, const UiDrawList&, int, int) override {}
        bool readPixels(int, int, std::vector<std::uint8_t>&) override { return false; }
        void setFont(std::shared_ptr<Font>) override {}
    };
    // Counts the passes of the loop, which the frame count cannot show when a run ends before its
    // first frame.
    void pollEvents(Engine&) override { ++polls; }
    void present() override {}
    int width() const override { return 64; }
    int height() const override { return 32; }
    bool focused() const override { return false; }
    void setFullscreen(bool) override {}
    bool fullscreen() const override { return false; }
    float dpi() const override { return 96; }
    Renderer& renderer() override { return blank; }
    Blank blank;
    int polls = 0;
};

}  // namespace

class StillGameTimeTest : public EngineFixture {};

TEST_F(StillGameTimeTest, AHeadlessRunWhoseGameTimeStandsStillEndsAfterTenSecondsOfWallTime) {
    const struct {
        double timeScale;
        const char* ending;
        // Frames completed when the run ends, not the frame whose check ends it.
        std::uint64_t frames;
    } cases[] = {
        // Each read of the wall clock is half a second on: the 21st frame's check finds 10.5 s gone.
        {0.0, "game time stood still", 20},
        {1.0, "time up", 60},
    };
    for (const auto& c : cases) {
        // A fresh engine for each case starts the frame count at 0.
        startEngine("engine/data/core");
        eng().time().setTimeScale(c.timeScale);
        double wall = 0;
        // The run is limited to 1 second of game time. At normal speed that takes 60 frames, about
        // 30 seconds on this clock, and still ends with "time up": the ten-second limit applies to
        // game time standing still, not to the length of the run.
        HeadlessPlay play(1.0, false, [&] { return wall += 0.5; });
        EXPECT_EQ(play.play(eng(), {}), c.ending) << c.timeScale;
        EXPECT_EQ(eng().time().frameCount(), c.frames) << c.timeScale;
    }
}

TEST_F(StillGameTimeTest, AWindowedRunOfSomeSecondsEndsOnWallTimeWhileTheWindowIsAway) {
    AwayWindow w;
    WindowRun run(eng(), w, nullptr);
    // 100 s of wall time between reads: past the 70 s a one-second run may take, at the first frame.
    double wall = 0;
    // The clock must be replaced before run is called, as the loop measures its limit with it.
    run.wallClock = [&] { return wall += 100; };
    run.run(1.0, 0, 3);
    // The window was polled once and no engine frame followed, so the limit is checked before the
    // first step.
    EXPECT_EQ(w.polls, 1);
    EXPECT_EQ(eng().time().frameCount(), 0u);
}

}  // namespace pr::test
