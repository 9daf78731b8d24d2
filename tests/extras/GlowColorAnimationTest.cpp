// The glow pulse: a ping-pong blend from colour A to B and back on scaled game time.
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "extras/GlowColorAnimation.h"
#include "tests/extras/ExtrasFixture.h"

namespace pr::test {

// Loads the Glow scene, runs a set number of frames at 60 to the second, and reads back the colour
// the animation wrote to its material. The tests sample the blend over time, stop the scaled
// clock, and count the log lines of an object without a material.
class GlowColorAnimationTest : public ExtrasFixture {
protected:
    Color glow() {
        auto* anim = eng().world().findByPath("Lamp")->getComponent<GlowColorAnimation>();
        return anim->glowMaterial->getColor("_GlowColorMult");
    }
    // AT only labels a failure with the game time.
    void expectColor(const Color& got, const Color& want, double at) {
        EXPECT_NEAR(got.r, want.r, 1e-3f) << "at " << at << " s";
        EXPECT_NEAR(got.g, want.g, 1e-3f) << "at " << at << " s";
        EXPECT_NEAR(got.b, want.b, 1e-3f) << "at " << at << " s";
        EXPECT_NEAR(got.a, want.a, 1e-3f) << "at " << at << " s";
    }
};

TEST_F(GlowColorAnimationTest, HalfSpeedBlendsAToBInTwoSecondsAndBackInTwoMore) {
    ASSERT_TRUE(eng().loadSceneNow("Glow"));
    // Scene colours: A = (1, 0, 0, 1), B = (0, 0.5, 1, 0).
    struct Case {
        int frame;
        Color want;
    };
    // The blend weight moves by 0.5 a second. At 0.5 s it is 0.25, so red is 1 - 0.25 = 0.75 and
    // green 0.25 * 0.5 = 0.125; at 2.5 s it has fallen back from 1 to 0.75.
    const Case cases[] = {
        {30, {0.75f, 0.125f, 0.25f, 0.75f}},   // 0.5 s
        {60, {0.5f, 0.25f, 0.5f, 0.5f}},       // 1 s
        {120, {0, 0.5f, 1, 0}},                // 2 s: B
        {150, {0.25f, 0.375f, 0.75f, 0.25f}},  // 2.5 s
        {240, {1, 0, 0, 1}},                   // 4 s: A again
        {300, {0.5f, 0.25f, 0.5f, 0.5f}},      // 5 s: rising again
    };
    int done = 0;
    for (const Case& c : cases) {
        // Frames in the table count from the scene's start, so only the difference is run and the
        // rows must stay in rising order.
        frames(c.frame - done);
        done = c.frame;
        expectColor(glow(), c.want, c.frame / 60.0);
    }
}

TEST_F(GlowColorAnimationTest, PausedGameHoldsTheGlow) {
    ASSERT_TRUE(eng().loadSceneNow("Glow"));
    frames(60);
    eng().time().setTimeScale(0.0);
    frames(45);
    expectColor(glow(), {0.5f, 0.25f, 0.5f, 0.5f}, 1.0);
}

TEST_F(GlowColorAnimationTest, MissingMaterialLogsOnceAndDoesNothing) {
    ASSERT_TRUE(eng().loadSceneNow("Glow"));
    // Several frames run, so a message repeated on every update would fail the count.
    frames(3);
    EXPECT_EQ(logCount("GlowColorAnimation on Unlit: no glowMaterial set"), 1);
}

}  // namespace pr::test
