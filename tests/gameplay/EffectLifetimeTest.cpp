// Hit effects end: after a minute of the bot playing, no effect clone outlives its lifetime, shown or not.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/SceneObject.h"
#include "gameplay/AutoplayPlayer.h"
#include "gameplay/EffectLifetime.h"
#include "gameplay/collisioncheck.h"
#include "state/RunState.h"
#include "tests/engine/EngineFixture.h"

namespace pr::test {

// Runs one seeded minute of autoplay in the GamePlay scene, counts strikes through RunState's
// signal, then walks the world's root objects and holds each clone of the collision handler's four
// effect templates to the time limit in its EffectLifetime component.
class EffectLifetimeTest : public EngineFixture {
protected:
    void SetUp() override {
        Log::setEchoStderr(false);
        engine.reset();
        EngineOptions o;
        o.assetRoot = PR_ASSET_DIR;
        o.seed = 7;
        engine.emplace(o);
    }
};

TEST_F(EffectLifetimeTest, AutoplayLeavesNoEffectPastItsLifetime) {
    AutoplayPlayer::on() = true;
    ASSERT_TRUE(eng().loadSceneNow("GamePlay"));
    int strikes = 0;
    Connection counted = RunState::current().struck.connect([&](StrikeKind, int, Vec3) { ++strikes; });
    frames(60 * 60);
    // Without strikes no effect would spawn, and the age checks below would pass on nothing.
    EXPECT_GT(strikes, 5);

    const collisioncheck* handler = collisioncheck::instance();
    ASSERT_NE(handler, nullptr);
    std::set<std::string> effects;
    for (const auto* tpl : {&handler->_particles, &handler->particles1, &handler->coins100, &handler->coin10})
        if (*tpl) effects.insert((*tpl)->root.value("name", "") + "(Clone)");
    // A null slot or two templates sharing a name would leave fewer than four.
    ASSERT_EQ(effects.size(), 4u);

    int seen = 0;
    for (std::size_t i = 0; i < eng().world().rootCount(); ++i) {
        SceneObject& o = *eng().world().root(i);
        if (!effects.count(o.name)) continue;
        ++seen;
        SCOPED_TRACE(o.name);
        const auto* life = o.getComponent<EffectLifetime>();
        ASSERT_NE(life, nullptr);
        // One 60 Hz frame of slack: a limit of 2 s allows an age up to about 2.017 s.
        EXPECT_LE(life->age(), life->seconds + 1.0 / 60.0);
    }
    // Only the last strike's effects may still be on the road.
    EXPECT_LE(seen, 6);
}

}  // namespace pr::test
