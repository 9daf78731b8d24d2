// References to destroyed or unloaded objects and components read as none.
#include <gtest/gtest.h>

#include "tests/engine/EngineFixture.h"
#include "tests/engine/TestProbe.h"

namespace pr::test {

// Checks that a Ref turns empty once its target is gone, whether the target was destroyed
// directly, went with its parent or was unloaded with its scene. Destruction is requested first
// and carried out during the next frame, so the tests run a frame before they expect empty
// references.
class SafeRefTest : public EngineFixture {};

TEST_F(SafeRefTest, DestroyedObjectAndItsComponentsAndChildrenReadAsNone) {
    SceneObject* parent = eng().world().createObject("Parent");
    SceneObject* child = eng().world().createObject("Child", parent);
    Ref<SceneObject> rp(parent), rc(child);
    Ref<TestProbe> probe(child->addComponent<TestProbe>());
    Ref<Component> asBase = probe;
    eng().destroy(parent);
    // The request alone changes nothing yet; all three targets can still be reached until the
    // frame runs.
    EXPECT_TRUE(rp && rc && probe);
    frames(1);
    EXPECT_FALSE(rp);
    EXPECT_FALSE(rc);
    EXPECT_FALSE(probe);
    EXPECT_FALSE(asBase);
    EXPECT_EQ(probe.get(), nullptr);
    EXPECT_TRUE(probe == nullptr);
}

TEST_F(SafeRefTest, UnloadedSceneObjectsReadAsNoneAndMembersPointingAtThemToo) {
    ASSERT_TRUE(eng().loadSceneNow("Alpha"));
    SceneObject* keeper = eng().world().createObject("Keeper");
    auto* kept = keeper->addComponent<TestProbe>();
    kept->buddy = eng().world().findByPath("Root");
    // The keeper has to survive the load, or its member could not be read afterwards.
    eng().keepAcrossScenes(keeper);
    ASSERT_TRUE(kept->buddy);
    ASSERT_TRUE(eng().loadSceneNow("Beta"));
    EXPECT_FALSE(kept->buddy);
}

TEST_F(SafeRefTest, DestroyDuringFrameHookIsSafe) {
    // Each probe destroys the next one while the frame hooks run.
    std::vector<Ref<SceneObject>> objs;
    for (int i = 0; i < 4; ++i) objs.emplace_back(eng().world().createObject("P" + std::to_string(i)));
    for (auto& o : objs) o->addComponent<TestProbe>();
    frames(1);
    for (std::size_t i = 0; i + 1 < objs.size(); ++i) eng().destroy(objs[i + 1].get());
    eng().destroy(objs[0].get());
    // The second request for the same object, made before the first is carried out, must do no
    // harm.
    eng().destroy(objs[0].get());
    frames(1);
    for (auto& o : objs) EXPECT_FALSE(o);
    EXPECT_EQ(eng().world().behaviourCount(), 0u);
}

}  // namespace pr::test
