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

}  // namespace pr::test
