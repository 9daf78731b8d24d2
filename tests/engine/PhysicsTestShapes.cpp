// Collider shapes: exact oriented overlap, world bounds under a transform hierarchy, and mesh boxes.
#include <gtest/gtest.h>

#include "tests/engine/TestSupport.h"

#include <memory>

#include "engine/physics/MeshCollider.h"
#include "engine/shared/Mesh.h"
#include "tests/engine/PhysicsTestScene.h"

namespace pr::test {
namespace {

// Places colliders in a headless scene, then checks their world bounds directly and their contacts
// by stepping the engine and reading the probes. Poses, sizes and meshes are set before the first
// step, so the step sees the final shapes. Expected numbers follow from unit boxes, whose half
// diagonal is about 0.707.
TEST(PhysicsShapes, TurnedBoxesTouchOnlyWhenTheirShapesDoThoughTheirBoundsOverlap) {
    struct Case {
        const char* name;
        Vec3 parentEuler, eulerA, eulerB, posB;
        bool begins;
    };
    // Unit cubes: turned diamonds meet corner to corner; the other pair meets edge to crossed edge.
    const Case cases[] = {
        {"diamonds apart", {0, 0, 0}, {0, 0, 45}, {0, 0, 45}, {1.3f, 1.3f, 0}, false},
        {"diamonds overlapping", {0, 0, 0}, {0, 0, 45}, {0, 0, 45}, {0.6f, 0.6f, 0}, true},
        {"crossed edges apart", {0, 0, 30}, {0, 0, 45}, {0, 45, 0}, {1.464f, 0, 0}, false},
        {"crossed edges overlapping", {0, 0, 30}, {0, 0, 45}, {0, 45, 0}, {1.364f, 0, 0}, true},
    };
    // Diamonds at 1.3 lie 1.84 apart along their facing sides, where the half widths add up to 1;
    // at 0.6 it is 0.85. Crossed edges meet at 0.707 + 0.707 = 1.414, so 1.464 and 1.364 miss and
    // hit by 0.05, and only the axis perpendicular to both edges tells them apart.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene s;
        SceneObject* parent = s.eng.world().createObject("Road");
        // For the crossed edges the 30 degree turn matters: without it the world bounds would end
        // exactly at the edges, and the pair that is apart would fail the bounds check below.
        parent->transform().setLocalEuler(c.parentEuler);
        auto a = s.box("A", {0, 0, 0}, true, parent);
        auto b = s.box("B", c.posB, false, parent);
        a.object->transform().setLocalEuler(c.eulerA);
        b.object->transform().setLocalEuler(c.eulerB);
        // Holds for the separated pairs too, so a test of bounds alone could not give the expected
        // answers.
        ASSERT_TRUE(a.collider->bounds().overlaps(b.collider->bounds()));
        s.frames(1);
        EXPECT_EQ(a.probe->others.size(), c.begins ? 1u : 0u);
    }
}

TEST(PhysicsShapes, BoundsFollowCentreSizeAndTheWholeTransformChain) {
    PhysicsScene s;
    SceneObject* parent = s.eng.world().createObject("Road");
    parent->transform().setLocalScale({1, -3, 1});
    auto car = s.box("Car", {10, 0, 0}, false, parent);
    car.object->transform().setLocalEuler({0, 90, 0});
    car.object->transform().setLocalScale({2, 1, 1});
    car.collider->center = {1, 0, 0};
    car.collider->size = {2, 2, 2};
    // The centre scales to (2, 0, 0) and turns onto -z; the (4, 6, 2) box turns its long side onto z.
    Aabb b = car.collider->bounds();
    // World centre (10, 0, -2) with half extents (1, 3, 2). The parent's negative y scale must
    // still give a min below the max.
    expectNear(b.min, {9, -3, -4});
    expectNear(b.max, {11, 3, 0});
}

TEST(PhysicsShapes, MeshColliderIsItsMeshBoundingBoxAndTouchesNothingWithoutAMesh) {
    PhysicsScene s;
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{0, 0, 0}, {2, 1, 4}, {1, 0, 3}};
    mesh->computeBounds();
    SceneObject* wall = s.eng.world().createObject("Wall");
    auto* fitted = wall->addComponent<MeshCollider>();
    fitted->mesh = mesh;
    auto* wallProbe = wall->addComponent<ContactProbe>();
    SceneObject* ghost = s.eng.world().createObject("Ghost");
    ghost->addComponent<MeshCollider>();
    auto* ghostProbe = ghost->addComponent<ContactProbe>();
    // Spans z from 3.9 to 4.9 and x from 0.5 to 1.5: inside the mesh's bounding box, which ends at
    // z = 4, but clear of the triangle its three vertices span. A contact therefore shows that the
    // box is what counts.
    auto gate = s.box("Gate", {1, 0.5f, 4.4f}, true);

    expectNear(fitted->bounds().min, {0, 0, 0});
    expectNear(fitted->bounds().max, {2, 1, 4});
    s.frames(1);
    EXPECT_EQ(gate.probe->others, std::vector<Collider*>{fitted});
    EXPECT_EQ(wallProbe->others.size(), 1u);
    // Ghost stands at the origin, on the corner of the wall's box, and still hears nothing because
    // it has no mesh.
    EXPECT_TRUE(ghostProbe->others.empty());
}

}  // namespace
}  // namespace pr::test
