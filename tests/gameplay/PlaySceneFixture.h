// A headless engine over the game's own content with the play scene loaded and its first frame stepped.
#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "state/RunState.h"

namespace pr::test {

class PlaySceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEchoStderr(false);
        EngineOptions o;
        o.assetRoot = PR_ASSET_DIR;
        engine.emplace(o);
        // A run left over from another test would count its passes into this one.
        RunState::current().carpass = 0;
        ASSERT_TRUE(engine->loadSceneNow("GamePlay"));
        engine->stepFixed();
    }
    void TearDown() override {
        engine.reset();
        Log::setEchoStderr(true);
    }

    std::optional<Engine> engine;
};

}  // namespace pr::test
