// Tests for particle effects: lifetime on game time, looping, play on awake and the Play/Stop operations.
#include "engine/render/ParticleObject.h"

#include <gtest/gtest.h>

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "tests/engine/TestSupport.h"

namespace pr {
namespace {

// Drives a ParticleObject through an engine that the fixture owns, one fixed step at a time, and
// reads back whether it plays and how far it has got. The step counts rest on a frame of 1/60 s,
// so 30 steps make the 0.5 s lifetime used here. Time scale, the registry's operations and
// activation are then varied around that same clock.
EngineOptions testOptions() {
    return test::testOptions("render");
}

class ParticleObjectTest : public ::testing::Test {
protected:
    void steps(int n) {
        for (int i = 0; i < n; ++i) eng.stepFixed();
    }
    Engine eng{testOptions()};
    // Must stay below the engine member: members are initialised in order of declaration, and this
    // one calls into the engine.
    SceneObject* obj = eng.world().createObject("Sparks");
};

TEST_F(ParticleObjectTest, LifetimeEndsAnEffectThatDoesNotLoop) {
    auto* p = obj->addComponent<ParticleObject>();
    p->lifetime = 0.5f;
    ASSERT_TRUE(p->isPlaying());
    // 29 frames come to about 0.483 s, just short of the lifetime.
    steps(29);
    EXPECT_TRUE(p->isPlaying());
    // Thirty frames add up to the lifetime exactly, despite rounding.
    steps(1);
    EXPECT_FALSE(p->isPlaying());
}

TEST_F(ParticleObjectTest, LoopingKeepsPlayingPastTheLifetime) {
    auto* p = obj->addComponent<ParticleObject>();
    p->lifetime = 0.5f;
    p->loop = true;
    steps(120);
    EXPECT_TRUE(p->isPlaying());
    // 120 frames are four lifetimes, so elapsed time runs on and does not wrap at each loop.
    EXPECT_NEAR(p->elapsed(), 2.0, 1e-9);
}

TEST_F(ParticleObjectTest, RunsOnScaledTime) {
    auto* p = obj->addComponent<ParticleObject>();
    p->lifetime = 0.5f;
    eng.time().setTimeScale(0.0);
    steps(120);
    EXPECT_TRUE(p->isPlaying());
    EXPECT_EQ(p->elapsed(), 0.0);
    eng.time().setTimeScale(2.0);
    // At double speed 15 frames add 15 * 2 / 60 = 0.5 s.
    steps(15);
    EXPECT_FALSE(p->isPlaying());
}

TEST_F(ParticleObjectTest, PlayAndStopOperationsAndTheIsPlayingMember) {
    const ClassInfo* info = ClassRegistry::global().find("ParticleObject");
    ASSERT_NE(info, nullptr);
    auto* p = obj->addComponent<ParticleObject>();
    info->op("Stop")->call(p, 0);
    EXPECT_EQ(*info->field("isPlaying")->get(p).as<bool>(), false);
    info->op("Play")->call(p, 0);
    EXPECT_EQ(*info->field("isPlaying")->get(p).as<bool>(), true);
    steps(10);
    // Play on a playing effect carries on rather than restarting it.
    p->play();
    EXPECT_NEAR(p->elapsed(), 10.0 / 60.0, 1e-9);
}

TEST_F(ParticleObjectTest, PlayOnAwakeWaitsForTheObjectToBeActiveAndCanBeTurnedOff) {
    auto detached = eng.world().makeDetached("Sleeping");
    auto* p = detached->addComponent<ParticleObject>();
    detached->setActiveBuilt(false);
    SceneObject* sleeping = eng.world().adopt(std::move(detached), nullptr);
    steps(5);
    EXPECT_FALSE(p->isPlaying());
    sleeping->setActive(true);
    steps(1);
    EXPECT_TRUE(p->isPlaying());

    auto later = eng.world().makeDetached("Later");
    auto* off = later->addComponent<ParticleObject>();
    // Has to be set before the object is adopted, since joining the world is what would start the
    // effect.
    off->playOnAwake = false;
    eng.world().adopt(std::move(later), nullptr);
    steps(1);
    EXPECT_FALSE(off->isPlaying());
}

}  // namespace
}  // namespace pr
