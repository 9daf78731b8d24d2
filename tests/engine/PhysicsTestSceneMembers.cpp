// The physics classes as scene files name them: every member reaches the component, bad values are refused.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/ClassRegistry.h"
#include "engine/Log.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/SceneBuilder.h"
#include "tests/engine/PhysicsTestScene.h"

namespace pr::test {
namespace {

// Turns scene JSON into live physics components inside a headless PhysicsScene and checks what
// they hold. Each test passes an object list through build(), which parses it and gives it to a
// SceneBuilder working on that scene's world and assets and the global class registry. The
// returned unique_ptrs own the root objects, so a test must keep them for as long as it uses a
// component pointer. Content of the wrong form ends in a ContentError, while a negative mass is
// only logged.
std::vector<std::unique_ptr<SceneObject>> build(PhysicsScene& s, const char* objects) {
    SceneBuilder builder(s.eng.world(), s.eng.assets(), ClassRegistry::global());
    return builder.buildObjects(nlohmann::json::parse(objects), "scenes/Test.json");
}

TEST(PhysicsSceneMembers, SceneFilesSetEveryPhysicsMember) {
    PhysicsScene s;
    // Declared after s, so the objects are destroyed before the engine whose world they were built
    // in.
    auto roots = build(s, R"([
        {"name": "Gate", "components": [
            {"type": "BoxCollider", "center": [0, 1, 0], "size": [2, 3, 4], "isTrigger": true, "enabled": false}]},
        {"name": "Car", "components": [
            {"type": "Rigidbody", "mass": 2.5, "velocity": [0, 0, 3], "useGravity": true, "isKinematic": true},
            {"type": "MeshCollider", "mesh": "builtin/cube", "convex": true, "isTrigger": true}]}
    ])");
    ASSERT_EQ(roots.size(), 2u);
    auto* box = roots[0]->getComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->center, (Vec3{0, 1, 0}));
    EXPECT_EQ(box->size, (Vec3{2, 3, 4}));
    EXPECT_TRUE(box->isTrigger);
    EXPECT_FALSE(box->enabled());
    auto* body = roots[1]->getComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    // 2.5 differs from the default mass of 1, so a member that never reached the body would show
    // here.
    EXPECT_EQ(body->mass(), 2.5f);
    EXPECT_EQ(body->velocity, (Vec3{0, 0, 3}));
    EXPECT_TRUE(body->useGravity);
    EXPECT_TRUE(body->isKinematic);
    auto* mesh = roots[1]->getComponent<MeshCollider>();
    ASSERT_NE(mesh, nullptr);
    ASSERT_NE(mesh->mesh, nullptr);
    EXPECT_TRUE(mesh->convex);
    EXPECT_TRUE(mesh->isTrigger);
    // No transform is set and builtin/cube measures 1 on each side, so this size comes straight
    // from the mesh that the name resolved to.
    EXPECT_EQ(mesh->bounds().size(), (Vec3{1, 1, 1}));
}

TEST(PhysicsSceneMembers, BadPhysicsContentIsRefusedWithOneMessage) {
    struct Case {
        const char* objects;
        const char* message;
    };
    const Case cases[] = {
        {R"([{"name": "A", "components": [{"type": "Collider"}]}])", "cannot be placed in a scene"},
        {R"([{"name": "A", "components": [{"type": "BoxCollider", "size": [1, 2]}]}])", "expected a vector"},
        {R"([{"name": "A", "components": [{"type": "BoxCollider", "isTrigger": 1}]}])", "expected true or false"},
        {R"([{"name": "A", "components": [{"type": "MeshCollider", "mesh": 3}]}])", "expected the name of a mesh"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.objects);
        // A fresh engine for each case, so whatever a refused build leaves behind cannot affect
        // the next one.
        PhysicsScene s;
        try {
            build(s, c.objects);
            // Reached only when build() returns; without it, content that was wrongly accepted
            // would pass unnoticed because the catch never runs.
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(PhysicsSceneMembers, NegativeMassInASceneKeepsTheDefaultAndSaysSo) {
    PhysicsScene s;
    // Taken before the build, so that capturedSince() returns only the lines this scene caused.
    std::size_t before = Log::capturedCount();
    auto roots = build(s, R"([{"name": "Car", "components": [{"type": "Rigidbody", "mass": -2}]}])");
    EXPECT_EQ(roots[0]->getComponent<Rigidbody>()->mass(), 1.0f);
    auto lines = Log::capturedSince(before);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("mass"), std::string::npos);
}

}  // namespace
}  // namespace pr::test
