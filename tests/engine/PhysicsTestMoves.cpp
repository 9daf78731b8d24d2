// A root collider's box kept between steps follows every move, turn, scale and size change exactly as one made anew.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/OrientedBox.h"
#include "tests/engine/PhysicsTestScene.h"

namespace pr::test {
namespace {

// Where the mover stands in one frame. The turn is in degrees about z, and fields a case leaves
// out keep the unturned unit box.
struct Pose {
    Vec3 at;
    float turn = 0.0f;
    Vec3 scale{1, 1, 1};
    Vec3 size{1, 1, 1};
};

// The frames run in order in one scene, so whatever a collider kept from one pose is carried into
// the next.
struct Case {
    const char* name;
    std::vector<Pose> frames;
};

// Contacts begun so far, had every frame's box been made from scratch.
std::size_t expectedBegins(const std::vector<bool>& touching) {
    std::size_t n = 0;
    // Counts the changes from apart to touching, with the time before the first frame taken as
    // apart. The first case touches at x = 0.9 and again at 0.5, with 3 between them, which gives
    // 2.
    for (std::size_t i = 0; i < touching.size(); ++i)
        if (touching[i] && (i == 0 || !touching[i - 1])) ++n;
    return n;
}

TEST(PhysicsMoves, AKeptBoxBeginsContactsOnTheSameStepsAsAFreshOne) {
    // Two unit boxes meet when their centres are less than 1 apart. At 1.15 a turn of 20 degrees
    // reaches only 0.64 + 0.5 = 1.14, while 45 degrees reaches 0.71 + 0.5 = 1.21 and touches.
    const Case cases[] = {
        {"slides in and out along x",
         {{{3, 0, 0}}, {{2, 0, 0}}, {{1.2f, 0, 0}}, {{0.9f, 0, 0}}, {{3, 0, 0}}, {{0.5f, 0, 0}}}},
        {"turns in place until a corner reaches",
         {{{1.15f, 0, 0}}, {{1.15f, 0, 0}, 20}, {{1.15f, 0, 0}, 45}, {{1.15f, 0, 0}, 0}}},
        {"moves while turned",
         {{{3, 0, 0}, 45}, {{1.8f, 0, 0}, 45}, {{1.6f, 0, 0}, 45}, {{1.3f, 0, 0}, 45}, {{1.1f, 0, 0}, 45}}},
        {"grows by scale, then moves",
         {{{1.6f, 0, 0}}, {{1.6f, 0, 0}, 0, {2, 1, 1}}, {{2.6f, 0, 0}, 0, {2, 1, 1}}, {{1.4f, 0, 0}, 0, {2, 1, 1}}}},
        {"grows by size, then stands",
         {{{1.4f, 0, 0}}, {{1.4f, 0, 0}, 0, {1, 1, 1}, {2, 1, 1}}, {{1.4f, 0, 0}, 0, {1, 1, 1}, {2, 1, 1}}}},
        {"moves across on y", {{{0, 3, 0}}, {{0, 1.5f, 0}}, {{0, 0.99f, 0}}, {{0, -3, 0}}, {{0, 0, 0}}}},
    };
    for (const Case& c : cases) {
        PhysicsScene s;
        PhysicsScene::Box target = s.box("Target", {0, 0, 0}, true);
        PhysicsScene::Box mover = s.box("Mover", {10, 0, 0}, false);
        // One step with the mover ten units away gives both colliders a history before the first
        // pose.
        s.frames(1);
        std::vector<bool> touching;
        for (std::size_t f = 0; f < c.frames.size(); ++f) {
            const Pose& p = c.frames[f];
            mover.object->transform().setLocalPosition(p.at);
            mover.object->transform().setLocalRotation(Quat::axisAngle({0, 0, 1}, p.turn));
            mover.object->transform().setLocalScale(p.scale);
            mover.collider->size = p.size;
            s.frames(1);
            OrientedBox a, b;
            ASSERT_TRUE(mover.collider->worldBox(a) && target.collider->worldBox(b));
            touching.push_back(a.bounds().overlaps(b.bounds()) && a.overlaps(b));
            // The running total is compared after each step, so a contact that begins one step
            // late fails even if the final count is right.
            EXPECT_EQ(target.probe->others.size(), expectedBegins(touching)) << c.name << ", frame " << f;
        }
        EXPECT_GT(expectedBegins(touching), 0u) << c.name << " never touches: the case shows nothing";
    }
}

}  // namespace
}  // namespace pr::test
