// Tests that scene files reach the render and audio components by their registered member names.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleObject.h"

namespace pr {
namespace {

// Loads one scene from the render test data and checks that the values reached the mesh, animator,
// audio and particle components. A single fixed step in the middle shows that the loaded animator
// also runs from its loaded time and speed.
TEST(RenderSceneTest, ASceneSetsEveryRegisteredMember) {
    EngineOptions o;
    o.assetRoot = PR_TEST_DATA "/engine/data/render";
    Engine eng(o);
    ASSERT_TRUE(eng.loadSceneNow("Stage"));
    SceneObject* p = eng.world().findByPath("Pendulum");
    ASSERT_NE(p, nullptr);

    auto* r = p->getComponent<MeshRenderer>();
    // Stops the test here if something is missing, because the next lines dereference all three.
    ASSERT_TRUE(r && r->mesh && r->material);
    EXPECT_EQ(r->mesh->name, "builtin/capsule");
    EXPECT_EQ(r->material->color, (Color{1, 0, 0, 1}));
    auto* wedge = eng.world().findByPath("Pendulum/Arm/Head")->getComponent<MeshRenderer>();
    EXPECT_EQ(wedge->mesh->boundsSize, (Vec3{2, 1, 4}));

    auto* a = p->getComponent<Animator>();
    EXPECT_EQ(a->speed, 0.5f);
    EXPECT_EQ(a->time(), 1.0);
    eng.stepFixed();
    // The clip time moves by 0.5 / 60 in one frame at half speed, and x is expected to move by the
    // same amount from 1.
    EXPECT_NEAR(p->transform().localPosition().x, 1.0f + 0.5f / 60.0f, 1e-5f);

    auto* s = p->getComponent<AudioSource>();
    EXPECT_FLOAT_EQ(s->volume(), 0.8f);
    EXPECT_TRUE(s->loop);
    EXPECT_FALSE(s->mute);
    EXPECT_EQ(s->clip->length, 0.25);
    // Asserted before entry 0 is read; playback needed no call from the test.
    ASSERT_EQ(eng.audio().played().size(), 1u);
    EXPECT_EQ(eng.audio().played()[0].source, "Pendulum");
    EXPECT_FLOAT_EQ(eng.audio().played()[0].volume, 0.8f);

    auto* fx = p->getComponent<ParticleObject>();
    EXPECT_EQ(fx->lifetime, 0.5f);
    EXPECT_EQ(fx->rate, 30.0f);
    EXPECT_EQ(fx->color, (Color{0, 1, 0, 1}));
    EXPECT_FALSE(fx->isPlaying());
}

}  // namespace
}  // namespace pr
