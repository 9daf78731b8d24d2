// The world's roots version: it moves when a root comes or goes or a layer changes, and only then.
#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/PhysicsTestScene.h"

namespace pr::test {
namespace {

// Runs a table of small actions, each in a fresh scene with two roots, and compares the world's
// roots version before and after. An action is a callback that gets the world and both roots, and
// its row says whether the version must differ. Only a difference is checked, not how far the
// number moved.
TEST(RootsVersion, ChangesWithTheRootsAndLayersAndNotWithMovesOrFrames) {
    struct Case {
        const char* name;
        std::function<void(World&, SceneObject& a, SceneObject& b)> act;
        bool changes;
    };
    const Case cases[] = {
        {"a frame", [](World&, SceneObject&, SceneObject&) {}, false},
        {"a move and a tag",
         [](World&, SceneObject& a, SceneObject&) {
             a.transform().setPosition({1, 2, 3});
             a.tag = "finish";
         },
         false},
        {"a new root", [](World& w, SceneObject&, SceneObject&) { w.createObject("New"); }, true},
        {"a new child", [](World& w, SceneObject& a, SceneObject&) { w.createObject("Kid", &a); }, true},
        {"a root under another", [](World&, SceneObject& a, SceneObject& b) { b.setParent(&a); }, true},
        {"a layer", [](World&, SceneObject& a, SceneObject&) { a.setLayer(5); }, true},
        {"a root destroyed", [](World& w, SceneObject&, SceneObject& b) { w.destroy(&b); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene s;
        World& w = s.eng.world();
        SceneObject* a = w.createObject("A");
        SceneObject* b = w.createObject("B");
        // Lets the creation of A and B settle first, so that only the action can move the version.
        s.frames(1);
        const std::uint64_t before = w.rootsVersion();
        c.act(w, *a, *b);
        // Destroying takes effect during a frame, so the version is read after one has run.
        s.frames(1);
        EXPECT_EQ(w.rootsVersion() != before, c.changes);
    }
}

}  // namespace
}  // namespace pr::test
