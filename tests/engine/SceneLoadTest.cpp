// Scene loads: by name and index at the end of the frame, in the background, refused content, survivors.
#include <gtest/gtest.h>

#include "engine/scene/ContentError.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/TemplateHolder.h"
#include "tests/engine/TestProbe.h"

namespace pr::test {

// Loads scenes and templates from the test content and checks which scene is running, what was
// built and what survived. An immediate load swaps the scene within the call, a deferred one at
// the end of the frame, and a background one some frames later. Content that is refused must leave
// the running scene as it was. The template tests check that clones are wired to their own
// children and that broken templates are refused on loading.
class SceneLoadTest : public EngineFixture {};

TEST_F(SceneLoadTest, BuiltObjectsCarryTheirDataAndReferences) {
    ASSERT_TRUE(eng().loadSceneNow("Alpha"));
    EXPECT_EQ(eng().sceneName(), "Alpha");
    EXPECT_EQ(eng().sceneIndex(), 0);
    SceneObject* root = eng().world().findByPath("Root");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->tag, "finish");
    EXPECT_EQ(root->layer(), 10);
    auto* probe = root->getComponent<TestProbe>();
    // The reference must point to the very object found by path, not to a copy of it.
    EXPECT_EQ(probe->buddy.get(), eng().world().findByPath("Root/Child"));
    ASSERT_EQ(probe->items.size(), 2u);
    EXPECT_EQ(probe->items[1].get(), eng().world().findByPath("Sleeper"));
    Vec3 childPos = probe->buddy->transform().position();
    EXPECT_FLOAT_EQ(childPos.x, 2.0f);
    EXPECT_FLOAT_EQ(childPos.y, 2.0f);
}

TEST_F(SceneLoadTest, LoadByNameOrIndexReplacesTheSceneAtTheEndOfTheFrame) {
    ASSERT_TRUE(eng().loadSceneNow("Alpha"));
    Ref<SceneObject> old = eng().world().findByPath("Root");
    ASSERT_TRUE(eng().loadScene("Beta"));
    // The request was accepted, but the old scene stays until the frame ends.
    EXPECT_EQ(eng().sceneName(), "Alpha");
    frames(1);
    EXPECT_EQ(eng().sceneName(), "Beta");
    EXPECT_EQ(eng().sceneIndex(), 1);
    EXPECT_FALSE(old);
    ASSERT_TRUE(eng().loadScene(0));
    frames(1);
    EXPECT_EQ(eng().sceneName(), "Alpha");
}

TEST_F(SceneLoadTest, UnknownSceneOrIndexLogsOneLineAndKeepsTheScene) {
    ASSERT_TRUE(eng().loadSceneNow("Alpha"));
    EXPECT_FALSE(eng().loadScene("Nowhere"));
    EXPECT_FALSE(eng().loadScene(99));
    EXPECT_FALSE(eng().loadScene(-1));
    frames(2);
    EXPECT_EQ(eng().sceneName(), "Alpha");
    // One line for each of the three refused requests, and none added by the two frames after
    // them.
    EXPECT_EQ(logCount("Scene "), 3);
}

TEST_F(SceneLoadTest, BackgroundLoadCompletesOnALaterFrame) {
    ASSERT_TRUE(eng().loadSceneNow("Alpha"));
    auto op = eng().loadSceneAsync("Beta");
    EXPECT_FALSE(op->isDone);
    frames(1);
    EXPECT_FALSE(op->isDone);
    // Progress can be seen one frame before the load is done, while the old scene is still
    // running.
    EXPECT_GT(op->progress, 0.0f);
    EXPECT_EQ(eng().sceneName(), "Alpha");
    frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(eng().sceneName(), "Beta");
}

TEST_F(SceneLoadTest, LoadEndsRoutinesAndCallsButKeepsPersistentObjects) {
    ASSERT_TRUE(eng().loadSceneNow("Alpha"));
    auto* probe = eng().world().findByPath("Root")->getComponent<TestProbe>();
    probe->startRoutine("countdown", 5.0);
    probe->invoke("hit", 5.0);
    SceneObject* keeper = eng().world().createObject("Keeper");
    auto* kept = keeper->addComponent<TestProbe>();
    // Unlike the calls on Root, this one must outlive the load, as its object is kept.
    kept->invoke("hit", 0.5);
    eng().keepAcrossScenes(keeper);
    eng().loadScene("Beta");
    frames(1);
    EXPECT_EQ(eng().routines().activeCount(), 0u);
    // With the frame before, 31 have run, enough for the keeper's call at 0.5 s but far from the 5
    // s call on Root. A count of zero therefore means that Root's call was dropped, not that it
    // fired.
    frames(30);
    EXPECT_EQ(eng().calls().count(), 0u);
    ASSERT_NE(eng().world().findByPath("Keeper"), nullptr);
    EXPECT_EQ(kept->hits, 1);
}

TEST_F(SceneLoadTest, RefusedScenesNameFileObjectAndMemberAndKeepTheRunningScene) {
    struct Case {
        const char* scene;
        const char* fragment;
    };
    const Case cases[] = {
        {"BadJson", "scenes/BadJson.json: not valid JSON"},
        {"BadDeep", "scenes/BadDeep.json: nested deeper than 64 levels"},
        {"BadClass", "scenes/BadClass.json: object 'A/B': member 'NoSuchClass': unknown class"},
        {"BadMember", "scenes/BadMember.json: object 'A': member 'TestProbe.nosuch': unknown member"},
        {"BadType", "scenes/BadType.json: object 'A': member 'TestProbe.hits': expected an integer"},
        {"BadRef", "scenes/BadRef.json: object 'A': member 'TestProbe.buddy': no object at path 'A/Missing'"},
        {"BadAsset", "scenes/BadAsset.json: member 'skybox'"},
        {"BadTemplate", "templates/Broken.json: object 'Broken': member 'TestProbe.frames': expected an integer"},
        {"BadLayout", "layouts/BadLayout.portrait.json: object 'Canvas/Nowhere': no such object in the scene"},
    };
    ASSERT_TRUE(eng().loadSceneNow("Alpha"));
    // The cases run one after another in the same engine, so each refusal must leave Alpha whole
    // for the next.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(eng().loadSceneNow(c.scene, &error)) << c.scene;
        // Looks for a fragment only, so the message may carry more text around it.
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
        EXPECT_EQ(eng().sceneName(), "Alpha");
        EXPECT_NE(eng().world().findByPath("Root"), nullptr);
        // The deferred path refuses the same way.
        eng().loadScene(c.scene);
        // A deferred load would take effect here, so the scene is checked after this frame.
        frames(1);
        EXPECT_EQ(eng().sceneName(), "Alpha");
    }
}

TEST_F(SceneLoadTest, CloneOfTemplateIsPlacedAndResolvesItsOwnReferences) {
    ASSERT_TRUE(eng().loadSceneNow("Beta"));
    auto t = eng().assets().loadTemplate("templates/Crate");
    SceneObject* a = eng().instantiate(*t, {5, 0, 0}, Quat::euler(0, 90, 0));
    SceneObject* b = eng().instantiate(*t, {-5, 0, 0}, Quat{});
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name, "Crate(Clone)");
    EXPECT_EQ(a->tag, "fail");
    EXPECT_FLOAT_EQ(a->transform().position().x, 5.0f);
    auto* pa = a->getComponent<TestProbe>();
    auto* pb = b->getComponent<TestProbe>();
    // Each clone must point to its own lid; a reference shared through the template would fail for
    // at least one of them.
    EXPECT_EQ(pa->buddy.get(), a->findChild("Lid"));
    EXPECT_EQ(pb->buddy.get(), b->findChild("Lid"));
    eng().destroy(a, 1.0);
    // 59 frames are about 0.983 s, so the delayed destruction is not yet due.
    frames(59);
    EXPECT_TRUE(a->alive());
    // Taken while the object still lives, because the raw pointer must not be used after the next
    // frame.
    Ref<SceneObject> ra(a);
    frames(1);
    EXPECT_FALSE(ra);
}

TEST_F(SceneLoadTest, TemplateReferencesAreCheckedWhenTheTemplateIsLoaded) {
    EXPECT_THROW(eng().assets().loadTemplate("templates/Broken"), ContentError);
    // A path that climbs out with dots is refused with the same error type as broken or missing
    // content.
    EXPECT_THROW(eng().assets().loadTemplate("../core/templates/Crate"), ContentError);
    EXPECT_THROW(eng().assets().loadTemplate("templates/Missing"), ContentError);
}

}  // namespace pr::test

namespace pr::test {

TEST_F(SceneLoadTest, ImmediateLoadDropsLoadsTheReplacedSceneAskedFor) {
    ASSERT_TRUE(eng().loadSceneNow("Alpha"));
    ASSERT_TRUE(eng().loadScene("Beta"));
    // Two requests are now waiting, one deferred and one in the background, and the immediate load
    // has to drop both.
    auto op = eng().loadSceneAsync("Beta");
    ASSERT_TRUE(eng().loadSceneNow("Gamma"));
    // A dropped load counts as done as well as failed, so code that waits for it to be done does
    // not wait forever.
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(op->failed);
    // A background load took two frames in the test above, so three are enough for a leftover
    // request to show itself.
    frames(3);
    EXPECT_EQ(eng().sceneName(), "Gamma");
}

}  // namespace pr::test
