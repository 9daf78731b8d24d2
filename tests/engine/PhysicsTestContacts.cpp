// Contact begins: who hears them, which pairs count, and when a pair begins again.
#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <vector>

#include "tests/engine/PhysicsTestScene.h"

namespace pr::test {
namespace {

using Others = std::vector<Collider*>;

TEST(PhysicsContacts, TriggerBeginReachesEveryBehaviourOfBothSidesWithTheOtherCollider) {
    PhysicsScene s;
    auto gate = s.box("Gate", {0, 0, 0}, true);
    auto car = s.box("Car", {0.5f, 0, 0}, false);
    // Switched-off behaviours still hear contacts, so a hook can switch them on in response.
    auto* sleeper = gate.object->addComponent<ContactProbe>();
    // Switched off before the first step, so the begin it hears reaches it while it is off.
    sleeper->setEnabled(false);
    s.frames(1);
    // Comparing whole lists also proves that the contact was told once and names the other side's
    // collider, not the probe's own.
    EXPECT_EQ(gate.probe->others, Others{car.collider});
    EXPECT_EQ(sleeper->others, Others{car.collider});
    EXPECT_EQ(car.probe->others, Others{gate.collider});
}

TEST(PhysicsContacts, PairStayingInContactBeginsOnce) {
    PhysicsScene s;
    auto gate = s.box("Gate", {0, 0, 0}, true);
    auto car = s.box("Car", {0.5f, 0, 0}, false);
    for (int i = 0; i < 5; ++i) {
        // Five moves of 0.1 take the car from 0.5 to the gate's centre. The two overlap all the
        // way, so moving inside a contact must not count as a new one.
        car.object->transform().translate({-0.1f, 0, 0});
        s.frames(1);
    }
    EXPECT_EQ(gate.probe->others.size(), 1u);
    EXPECT_EQ(car.probe->others.size(), 1u);
}

TEST(PhysicsContacts, OnlyTriggerPairsOfSwitchedOnCollidersOnDifferentObjectsCount) {
    struct Case {
        const char* name;
        bool triggerA, triggerB, sameObject, disableB, deactivateB;
        bool begins;
    };
    // Starting from a trigger and a solid that touch, the cases that fail change one condition
    // each, so a wrong result points at the rule that broke.
    const Case cases[] = {
        {"trigger and solid", true, false, false, false, false, true},
        {"two triggers", true, true, false, false, false, true},
        {"two solids", false, false, false, false, false, false},
        {"same object", true, false, true, false, false, false},
        {"other collider switched off", true, false, false, true, false, false},
        {"other object inactive", true, false, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene s;
        auto a = s.box("A", {0, 0, 0}, c.triggerA);
        // The collider that A's probe should name; both branches below set it.
        BoxCollider* other;
        if (c.sameObject) {
            // A second collider on A itself, shifted by 0.5 so that it overlaps the first just as
            // B would.
            other = a.object->addComponent<BoxCollider>();
            other->isTrigger = c.triggerB;
            other->center = {0.5f, 0, 0};
        } else {
            auto b = s.box("B", {0.5f, 0, 0}, c.triggerB);
            other = b.collider;
            // Done before the first frame, so no step ever sees this collider switched on.
            if (c.disableB) other->setEnabled(false);
            if (c.deactivateB) b.object->setActive(false);
        }
        // The second frame would show a begin that came late or was told twice.
        s.frames(2);
        EXPECT_EQ(a.probe->others, c.begins ? Others{other} : Others{});
    }
}

TEST(PhysicsContacts, IgnoredLayerPairsGiveNoContactWhicheverWayRoundTheyAreNamed) {
    struct Case {
        const char* name;
        // Two layers and whether to ignore them, applied in this order. The last call for a pair
        // wins whichever way round it is named: 3, 5 ignored and then 5, 3 allowed leaves the pair
        // in contact.
        std::vector<std::tuple<int, int, bool>> calls;
        int layerA, layerB;
        bool begins;
    };
    const Case cases[] = {
        {"named a, b", {{3, 5, true}}, 3, 5, false},
        {"named b, a", {{5, 3, true}}, 3, 5, false},
        {"one layer with itself", {{7, 7, true}}, 7, 7, false},
        {"ignored then allowed again", {{3, 5, true}, {5, 3, false}}, 3, 5, true},
        {"another pair ignored", {{3, 6, true}}, 3, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene s;
        for (auto [a, b, ignore] : c.calls) s.eng.physics().ignoreLayerCollision(a, b, ignore);
        auto a = s.box("A", {0, 0, 0}, true);
        auto b = s.box("B", {0.5f, 0, 0}, false);
        // The layers are set after the boxes are made but before the first step, so the step must
        // go by the layer an object has by then.
        a.object->setLayer(c.layerA);
        b.object->setLayer(c.layerB);
        s.frames(2);
        EXPECT_EQ(a.probe->others.size(), c.begins ? 1u : 0u);
        EXPECT_EQ(b.probe->others.size(), c.begins ? 1u : 0u);
    }
}

TEST(PhysicsContacts, SwitchingAColliderOnAgainWhileTouchingBeginsANewContact) {
    using Box = PhysicsScene::Box;
    struct Case {
        const char* name;
        // Runs between the frame that begins the contact and two further frames.
        std::function<void(PhysicsScene&, Box& gate, Box& car)> act;
        // The total over the whole case, so 2 means the first contact and a new one.
        std::size_t begins;
    };
    const Case cases[] = {
        {"off and on before the next step",
         [](PhysicsScene&, Box& g, Box&) {
             // No step runs between off and on, so comparing the touching pairs of two steps would
             // show no change. The switch itself has to end the old contact.
             g.collider->setEnabled(false);
             g.collider->setEnabled(true);
         },
         2},
        {"off for a step",
         [](PhysicsScene& s, Box& g, Box&) {
             g.collider->setEnabled(false);
             // Here a step does run while the gate is off, so the pair is already gone when the
             // gate comes back.
             s.frames(1);
             g.collider->setEnabled(true);
         },
         2},
        {"other side off and on",
         [](PhysicsScene&, Box&, Box& c) {
             // The same through the solid side: either collider of the pair can end the contact.
             c.collider->setEnabled(false);
             c.collider->setEnabled(true);
         },
         2},
        {"object off and on before the next step",
         [](PhysicsScene&, Box& g, Box&) {
             // Switching the whole object must act on its collider in the same way, without the
             // collider's own switch being touched.
             g.object->setActive(false);
             g.object->setActive(true);
         },
         2},
        {"object inactive for a step",
         [](PhysicsScene& s, Box& g, Box&) {
             g.object->setActive(false);
             s.frames(1);
             g.object->setActive(true);
         },
         2},
        {"switched on while already on", [](PhysicsScene&, Box& g, Box&) { g.collider->setEnabled(true); }, 1},
    };
    // In the last case the collider is already on, so switching it on changes nothing and the
    // count stays at 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene s;
        auto gate = s.box("Gate", {0, 0, 0}, true);
        auto car = s.box("Car", {0.5f, 0, 0}, false);
        s.frames(1);
        c.act(s, gate, car);
        s.frames(2);
        EXPECT_EQ(gate.probe->others.size(), c.begins);
        EXPECT_EQ(car.probe->others.size(), c.begins);
    }
}

TEST(PhysicsContacts, HookSwitchingItsColliderOffStillLetsTheOtherSideHearButHidesItsLaterContacts) {
    PhysicsScene s;
    // The solid car stands between two triggers and touches both. They are 1.2 apart and do not
    // touch each other, so the only pairs are the car with each of them.
    auto car = s.box("Car", {0, 0, 0}, false);
    auto pendulum = s.box("Pendulum", {0.6f, 0, 0}, true);
    auto gate = s.box("Gate", {-0.6f, 0, 0}, true);
    // Both contacts begin in the same step. The lists below rely on the pendulum's being told
    // first: the hook then switches the car off while the gate's is still waiting.
    car.probe->onBegin = [&](Collider&) { car.collider->setEnabled(false); };
    s.frames(2);
    EXPECT_EQ(car.probe->others, Others{pendulum.collider});
    // A contact already being told is finished for both sides, even though the car was switched
    // off in the middle of it.
    EXPECT_EQ(pendulum.probe->others, Others{car.collider});
    // The gate's contact is dropped for good: the second frame does not bring it back, as the car
    // stays off.
    EXPECT_EQ(gate.probe->others, Others{});
}

TEST(PhysicsContacts, HookDestroyingTheOtherObjectAtFrameEndIsSafe) {
    PhysicsScene s;
    auto pendulum = s.box("Pendulum", {0, 0, 0}, true);
    auto car = s.box("Car", {0.5f, 0, 0}, false);
    pendulum.probe->onBegin = [&](Collider& other) { s.eng.destroy(&other.object()); };
    bool carHeard = false;
    // A flag in the test and not the probe's own list, because the probe is gone with the car when
    // the frame ends.
    car.probe->onBegin = [&](Collider&) { carHeard = true; };
    // Turns empty once the object is destroyed, which a plain pointer could not show.
    Ref<SceneObject> carRef(car.object);
    s.frames(1);
    // Destruction waits for the end of the frame, so the car still hears the hit that doomed it.
    EXPECT_EQ(pendulum.probe->others, Others{car.collider});
    EXPECT_TRUE(carHeard);
    EXPECT_FALSE(carRef);
    // Only the pendulum's collider is left, so the car's was taken out of the physics world with
    // its object.
    EXPECT_EQ(s.eng.physics().colliderCount(), 1u);
    // A new object in the same place must begin a contact of its own and not be taken for the old
    // pair.
    auto next = s.box("NextCar", {0.5f, 0, 0}, false);
    s.frames(2);
    // The car's collider no longer exists here; its pointer may be compared but not followed.
    EXPECT_EQ(pendulum.probe->others, (Others{car.collider, next.collider}));
}

TEST(PhysicsContacts, HookDestroyingObjectsAtOnceSkipsTheirPendingContacts) {
    PhysicsScene s;
    auto pendulum = s.box("Pendulum", {0, 0, 0}, true);
    // Keeps the pendulum out of the unload that its own hook starts; otherwise the probe would be
    // freed while its hook runs.
    s.eng.keepAcrossScenes(pendulum.object);
    // One car on each side, so two contacts begin in the same step and one is still waiting when
    // the hook runs.
    s.box("CarA", {0.5f, 0, 0}, false);
    s.box("CarB", {-0.5f, 0, 0}, false);
    // Unloading the scene from a hook, as a script may do, frees both cars in the middle of the dispatch.
    pendulum.probe->onBegin = [&](Collider&) { s.eng.world().unloadNonPersistent(); };
    s.frames(1);
    // One car was heard; the other was freed before its turn, so its contact must be skipped
    // instead of told with a dead collider.
    EXPECT_EQ(pendulum.probe->others.size(), 1u);
    EXPECT_EQ(s.eng.physics().colliderCount(), 1u);
    s.frames(2);
    // Further steps add nothing, since neither car is left to touch the pendulum.
    EXPECT_EQ(pendulum.probe->others.size(), 1u);
}

}  // namespace
}  // namespace pr::test
