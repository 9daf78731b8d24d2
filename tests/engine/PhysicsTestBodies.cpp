// Rigid bodies and stepping: integration, one-step forces, and how many fixed steps a frame runs.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/Log.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/PhysicsTestScene.h"

namespace pr::test {
namespace {

// The length of one physics step, and of one frame as the scene helper runs them: the expected
// values below count one step for each call of frames(1).
constexpr float kDt = 1.0f / 60.0f;

TEST(PhysicsBodies, IntegrationUsesForceForOneStepGravityWhenAskedAndNeverMovesKinematicBodies) {
    struct Case {
        const char* name;
        float mass;
        Vec3 velocity, force;
        bool useGravity, kinematic;
        // Velocity after the first and the second step; the force is added before the first only.
        Vec3 v1, v2;
    };
    // The speed gravity adds in one step, 9.81 / 60 or about 0.1635.
    const float g = 9.81f * kDt;
    // In the first case a force of 6 on a mass of 2 accelerates by 3, so one step adds 3 / 60 =
    // 0.05. The second step adds nothing, because the force is used up.
    const Case cases[] = {
        {"force lasts one step", 2, {0, 0, 0}, {6, 0, 0}, false, false, {3 * kDt, 0, 0}, {3 * kDt, 0, 0}},
        {"steady velocity", 1, {0, 0, 5}, {0, 0, 0}, false, false, {0, 0, 5}, {0, 0, 5}},
        {"gravity every step", 1, {0, 0, 0}, {0, 0, 0}, true, false, {0, -g, 0}, {0, -2 * g, 0}},
        {"kinematic", 1, {1, 0, 0}, {6, 0, 0}, true, true, {1, 0, 0}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene s;
        SceneObject* o = s.eng.world().createObject("Car");
        auto* body = o->addComponent<Rigidbody>();
        body->setMass(c.mass);
        body->velocity = c.velocity;
        body->useGravity = c.useGravity;
        body->isKinematic = c.kinematic;
        body->addForce(c.force);
        // Velocity is updated before position, so the first move already uses v1: a body falling
        // from rest drops by g * kDt in its first step, not by 0. A kinematic body stays put even
        // with a velocity of 1.
        Vec3 expected = c.kinematic ? Vec3{} : c.v1 * kDt;
        s.frames(1);
        EXPECT_NEAR(body->velocity.x, c.v1.x, 1e-5f);
        EXPECT_NEAR(body->velocity.y, c.v1.y, 1e-5f);
        EXPECT_NEAR(body->velocity.z, c.v1.z, 1e-5f);
        // Cleared for the kinematic body as well, although the force did not change its velocity.
        EXPECT_EQ(body->pendingForce(), Vec3{});
        s.frames(1);
        if (!c.kinematic) expected += c.v2 * kDt;
        EXPECT_NEAR(body->velocity.x, c.v2.x, 1e-5f);
        EXPECT_NEAR(body->velocity.y, c.v2.y, 1e-5f);
        EXPECT_NEAR(o->transform().position().x, expected.x, 1e-5f);
        EXPECT_NEAR(o->transform().position().y, expected.y, 1e-5f);
        EXPECT_NEAR(o->transform().position().z, expected.z, 1e-5f);
    }
}

TEST(PhysicsBodies, BadMassIsRefusedWithOneLineAndTheOldMassKept) {
    PhysicsScene s;
    auto* body = s.eng.world().createObject("Car")->addComponent<Rigidbody>();
    body->setMass(4);
    // NaN belongs in the list because comparisons such as bad <= 0 are false for it, so a check
    // written that way would let it through.
    for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        // Taken anew for each value: every refusal logs its own line, not just the first.
        std::size_t before = Log::capturedCount();
        body->setMass(bad);
        EXPECT_EQ(Log::capturedCount() - before, 1u);
        EXPECT_EQ(body->mass(), 4.0f);
    }
}

TEST(PhysicsStepping, FramesRunFixedStepsOfGameTimeNoneWhileTimeIsStoppedAndAtMostACapPerFrame) {
    struct Case {
        const char* name;
        double timeScale;
        std::vector<double> frames;
        std::size_t steps;
    };
    const double f = 1.0 / 60.0;
    // At half speed four frames give 4 * 0.5 = 2 steps. The long frame holds a second, or 60
    // steps, but runs only the cap; the short frame after it adds exactly one, so the steps cut
    // off are not caught up later.
    const Case cases[] = {
        {"one step a frame", 1, {f, f, f}, 3},
        {"half speed", 0.5, {f, f, f, f}, 2},
        {"double speed", 2, {f}, 2},
        {"time stopped", 0, {f, f, f, f, f}, 0},
        {"long frame is capped and its backlog dropped", 1, {1.0, f}, std::size_t(PhysicsWorld::kMaxStepsPerCall) + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene s;
        auto gate = s.box("Gate", {0, 0, 0}, true);
        // Overlaps the gate from the start, so the first step that runs begins the contact.
        s.box("Car", {0.5f, 0, 0}, false);
        s.eng.time().setTimeScale(c.timeScale);
        for (double dt : c.frames) s.eng.step(dt);
        EXPECT_EQ(s.eng.physics().stepCount(), c.steps);
        // Contacts are found in steps alone: without a step the gate hears nothing, and with
        // several it still hears a single begin.
        EXPECT_EQ(gate.probe->others.size(), c.steps ? 1u : 0u);
    }
}

}  // namespace
}  // namespace pr::test
