// Local and world transforms through a parent chain, and the local axes.
#include <gtest/gtest.h>

#include "tests/engine/TestSupport.h"

#include "tests/engine/EngineFixture.h"

namespace pr::test {

class TransformTest : public EngineFixture {};

TEST_F(TransformTest, WorldFollowsParentRotationScaleAndPosition) {
    SceneObject* p = eng().world().createObject("P");
    SceneObject* c = eng().world().createObject("C", p);
    p->transform().setLocalPosition({10, 0, 0});
    p->transform().setLocalEuler({0, 0, 90});
    p->transform().setLocalScale({2, 2, 2});
    c->transform().setLocalPosition({1, 0, 0});
    // The child's (1, 0, 0) is scaled to (2, 0, 0), turned 90 degrees about z to (0, 2, 0), then
    // moved by the parent's (10, 0, 0). The axes below take the turn but not the scale, so they
    // keep length 1.
    expectNear(c->transform().position(), {10, 2, 0});
    expectNear(c->transform().right(), {0, 1, 0});
    expectNear(c->transform().up(), {-1, 0, 0});
    expectNear(c->transform().forward(), {0, 0, 1});
    c->transform().setPosition({10, 0, 0});
    expectNear(c->transform().localPosition(), {0, 0, 0});
    // The child now sits on the parent's origin, so the same steps run backwards: (10, 4, 0) less
    // the position is (0, 4, 0), turned back (4, 0, 0), and halved (2, 0, 0).
    expectNear(c->transform().inverseTransformPoint({10, 4, 0}), {2, 0, 0});
}

// Changing the parent has to recompute the local values, both on the way in and on the way out to
// the root; the path follows the new parent at once.
TEST_F(TransformTest, ReparentingKeepsWorldPlacement) {
    SceneObject* a = eng().world().createObject("A");
    SceneObject* b = eng().world().createObject("B");
    a->transform().setLocalPosition({3, 0, 0});
    a->transform().setLocalEuler({0, 45, 0});
    b->transform().setLocalPosition({1, 1, 1});
    b->setParent(a);
    expectNear(b->transform().position(), {1, 1, 1});
    EXPECT_EQ(b->path(), "A/B");
    b->setParent(nullptr);
    expectNear(b->transform().position(), {1, 1, 1});
    EXPECT_EQ(eng().world().findByPath("B"), b);
}

// Different angles can describe the same rotation, so the test compares where both rotations send
// the three axes, not the angles themselves.
TEST_F(TransformTest, EulerAnglesRoundTrip) {
    const Vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, -120, 0}, {10, 20, 30}, {-45, 170, 5}};
    for (const Vec3& e : cases) {
        Quat q = Quat::euler(e);
        Quat back = Quat::euler(q.eulerAngles());
        for (Vec3 axis : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}}) expectNear(q * axis, back * axis);
    }
}

// The object's own flag and its effective state are separate: the child's own flag stays true
// throughout, and switching the parent on is enough to make it active.
TEST_F(TransformTest, InactiveParentMakesNewChildInactiveInHierarchy) {
    SceneObject* p = eng().world().createObject("P");
    p->setActive(false);
    SceneObject* c = eng().world().createObject("C", p);
    EXPECT_TRUE(c->activeSelf());
    EXPECT_FALSE(c->activeInHierarchy());
    p->setActive(true);
    EXPECT_TRUE(c->activeInHierarchy());
}

}  // namespace pr::test
