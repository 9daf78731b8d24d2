// Local and world transforms through a parent chain, and the local axes.
#include <gtest/gtest.h>

#include "tests/engine/TestSupport.h"

#include "tests/engine/EngineFixture.h"

namespace pr::test {

// Builds small parent and child chains in the fixture's world and checks that local values, world
// values and axes agree after moves, turns, scaling and reparenting. Parent values reach a child
// through its transform, so the tests set one side and read the other. The last test also watches
// the version counter, which has to stay still when a setter is given the value already held.
// Comparisons of positions and axes go through expectNear, as rotations leave small rounding
// errors.
class TransformTest : public EngineFixture {};

// The child's local (1, 0, 0) is scaled to (2, 0, 0), turned 90 degrees about z to (0, 2, 0), then
// moved by the parent to (10, 2, 0). The inverse undoes this in reverse order: (10, 4, 0) less the
// child's position is (0, 4, 0), turned back it is (4, 0, 0), and halved (2, 0, 0).
TEST_F(TransformTest, WorldFollowsParentRotationScaleAndPosition) {
    SceneObject* p = eng().world().createObject("P");
    SceneObject* c = eng().world().createObject("C", p);
    p->transform().setLocalPosition({10, 0, 0});
    p->transform().setLocalEuler({0, 0, 90});
    p->transform().setLocalScale({2, 2, 2});
    c->transform().setLocalPosition({1, 0, 0});
    expectNear(c->transform().position(), {10, 2, 0});
    expectNear(c->transform().right(), {0, 1, 0});
    expectNear(c->transform().up(), {-1, 0, 0});
    expectNear(c->transform().forward(), {0, 0, 1});
    c->transform().setPosition({10, 0, 0});
    expectNear(c->transform().localPosition(), {0, 0, 0});
    expectNear(c->transform().inverseTransformPoint({10, 4, 0}), {2, 0, 0});
}

TEST_F(TransformTest, ReparentingKeepsWorldPlacement) {
    SceneObject* a = eng().world().createObject("A");
    SceneObject* b = eng().world().createObject("B");
    a->transform().setLocalPosition({3, 0, 0});
    a->transform().setLocalEuler({0, 45, 0});
    b->transform().setLocalPosition({1, 1, 1});
    // The new parent is moved and turned, so b's local position has to be worked out again for its
    // world position to stay at (1, 1, 1).
    b->setParent(a);
    expectNear(b->transform().position(), {1, 1, 1});
    EXPECT_EQ(b->path(), "A/B");
    b->setParent(nullptr);
    expectNear(b->transform().position(), {1, 1, 1});
    EXPECT_EQ(eng().world().findByPath("B"), b);
}

TEST_F(TransformTest, EulerAnglesRoundTrip) {
    const Vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, -120, 0}, {10, 20, 30}, {-45, 170, 5}};
    for (const Vec3& e : cases) {
        Quat q = Quat::euler(e);
        Quat back = Quat::euler(q.eulerAngles());
        // Rotated axes are compared instead of the angles, because different Euler triples can
        // stand for the same rotation.
        for (Vec3 axis : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}}) expectNear(q * axis, back * axis);
    }
}

TEST_F(TransformTest, InactiveParentMakesNewChildInactiveInHierarchy) {
    SceneObject* p = eng().world().createObject("P");
    p->setActive(false);
    SceneObject* c = eng().world().createObject("C", p);
    EXPECT_TRUE(c->activeSelf());
    EXPECT_FALSE(c->activeInHierarchy());
    p->setActive(true);
    EXPECT_TRUE(c->activeInHierarchy());
}

// The cases run in order on one transform, so each starts from the values the last one left. The
// unturned, unscaled parent at x = 5 makes setting the same world position exact: 1 + 5 - 5 is 1
// again, with no rounding to count as a change.
TEST_F(TransformTest, TheVersionGoesUpOnlyWhenAValueReallyChanges) {
    SceneObject* p = eng().world().createObject("P");
    p->transform().setLocalPosition({5, 0, 0});
    SceneObject* c = eng().world().createObject("C", p);
    Transform& t = c->transform();
    t.setLocalPosition({1, 2, 3});
    t.setLocalEuler({0, 30, 0});
    t.setLocalScale({2, 2, 2});
    const struct {
        const char* what;
        void (*change)(Transform&);
        bool changes;
    } cases[] = {
        {"same local position",
         [](Transform& x) {
             x.setLocalPosition({1, 2, 3});
         },
         false},
        {"same rotation",
         [](Transform& x) {
             x.setLocalEuler({0, 30, 0});
         },
         false},
        {"same scale",
         [](Transform& x) {
             x.setLocalScale({2, 2, 2});
         },
         false},
        {"same world position", [](Transform& x) { x.setPosition(x.position()); }, false},
        {"no move",
         [](Transform& x) {
             x.translate({0, 0, 0});
         },
         false},
        {"moved",
         [](Transform& x) {
             x.setLocalPosition({1, 2, 4});
         },
         true},
        {"turned",
         [](Transform& x) {
             x.rotateLocal({0, 10, 0});
         },
         true},
        {"scaled",
         [](Transform& x) {
             x.setLocalScale({2, 3, 2});
         },
         true},
        {"moved in the world",
         [](Transform& x) {
             x.setPosition({0, 0, 0});
         },
         true},
        {"turned in the world",
         [](Transform& x) {
             x.setRotation(Quat::euler({90, 0, 0}));
         },
         true},
        {"translated",
         [](Transform& x) {
             x.translate({1, 0, 0});
         },
         true},
        {"sign of zero",
         [](Transform& x) {
             x.setLocalPosition({-0.0f, x.localPosition().y, x.localPosition().z});
         },
         true},
    };
    for (const auto& k : cases) {
        const std::uint64_t before = t.version();
        k.change(t);
        EXPECT_EQ(t.version() != before, k.changes) << k.what;
    }
}

}  // namespace pr::test
