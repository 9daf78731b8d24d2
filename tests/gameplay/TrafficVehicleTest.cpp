// Hazard vehicles and shield carriers: a five-second drive, and the hazard's removal by a shielded strike.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/Rigidbody.h"
#include "gameplay/collisioncheck.h"
#include "state/RunState.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/TestSupport.h"

namespace pr::test {

class TrafficVehicleTest : public EngineFixture {
protected:
    void SetUp() override {
        startEngine("gameplay/data/traffic");
        logStart = Log::capturedCount();
    }
};

TEST_F(TrafficVehicleTest, CloneLivesFiveSecondsUnlessAShieldedStrikeRemovesIt) {
    // The Vehicles scene has the pendulum at the origin and an untagged trigger at z = 10.
    const struct {
        const char* name;
        const char* templ;
        float z;
        bool shield;
        float speed;
        int lastFrame;  // the last frame it is still there
        int colid;
    } cases[] = {
        {"hazard struck without shield", "templates/Hazard0", 0, false, 6, 300, 1},
        {"hazard struck under shield", "templates/Hazard1", 0, true, 6, 0, 1},
        {"hazard touching something else", "templates/Hazard2", 10, true, 6, 300, 0},
        {"shield carrier struck", "templates/ShieldCarrier", 0, true, 8, 300, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(eng().loadSceneNow("Vehicles"));
        RunState::current().issheild = c.shield;
        const std::size_t logAt = Log::capturedCount();
        Ref<SceneObject> clone = eng().instantiate(*eng().assets().loadTemplate(c.templ), {1, 0, c.z}, Quat{});
        ASSERT_TRUE(clone);
        // Frame 1 is its first, and it touches the trigger on that frame's physics step.
        frames(1);
        if (c.lastFrame == 0) {
            EXPECT_FALSE(clone);
        } else {
            frames(1);
            ASSERT_TRUE(clone);
            expectNear(clone->getComponent<Rigidbody>()->velocity, {-c.speed, 0, 0});
            frames(c.lastFrame - 2);
            EXPECT_TRUE(clone);
            frames(1);
            EXPECT_FALSE(clone);
        }
        int colid = 0;
        for (const auto& line : Log::capturedSince(logAt)) colid += line == "colid";
        EXPECT_EQ(colid, c.colid);
    }
}

TEST_F(TrafficVehicleTest, CloneWithoutRigidBodySaysSoOnceAndStillGoes) {
    ASSERT_TRUE(eng().loadSceneNow("Vehicles"));
    Ref<SceneObject> clone = eng().instantiate(*eng().assets().loadTemplate("templates/BareHazard"), {1, 0, 0}, Quat{});
    frames(300);
    EXPECT_TRUE(clone);
    expectNear(clone->transform().position(), {1, 0, 0});
    frames(1);
    EXPECT_FALSE(clone);
    EXPECT_EQ(logCount("failcar on 'BareHazard(Clone)' has no Rigidbody"), 1);
    EXPECT_EQ(logCount("colid"), 1);
}

}  // namespace pr::test
