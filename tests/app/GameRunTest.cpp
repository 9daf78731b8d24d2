// The program hands the game's identity to the engine and the window; the engine on its own knows no game.
#include <gtest/gtest.h>

#include "app/GameRun.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace pr::test {

TEST(GameRunTest, TheEngineAndTheWindowCarryTheGamesIdentity) {
    Log::setEchoStderr(false);
    GameRun run(CommandLine{}, "pendulum-rush");
    EngineOptions o = run.engineOptions();
    o.dataDir.reset();
    {
        Engine engine(o);
        EXPECT_EQ(engine.platform().appId(), "com.pendulumrush.game");
        EXPECT_EQ(engine.platform().version(), PR_VERSION);
    }
    EXPECT_EQ(run.windowOptions().title, "Pendulum Rush");

    Engine bare(EngineOptions{});
    EXPECT_EQ(bare.platform().appId(), "");
    EXPECT_EQ(bare.platform().version(), "");
    Log::setEchoStderr(true);
}

TEST(GameRunTest, TheAdFlagsAndTheWindowShapeTheSandboxNetwork) {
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

}  // namespace pr::test
