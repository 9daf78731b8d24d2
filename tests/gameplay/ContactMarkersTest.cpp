// The contact handler's helpers: the exit counter, the tag switcher and the parent-moving boxes.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "gameplay/chngettag.h"
#include "gameplay/collisioncheck.h"
#include "gameplay/exitcardetect.h"
#include "gameplay/parenhide.h"
#include "state/RunState.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/TestSupport.h"

namespace pr::test {

// Runs the Strike scene and exercises its contact helpers in two ways: by handing a made-up
// collider straight to onContactBegin, or by moving scene objects onto each other and stepping
// frames so that the engine reports the contact. Frame counts matter here, because the box, the
// block's collider and the strike handler's window reopen after short delays that are checked from
// both sides. SetUp already runs the first frame, so each test begins with a started run.
class ContactMarkersTest : public EngineFixture {
protected:
    void SetUp() override {
        startEngine("gameplay/data/contacts");
        ASSERT_TRUE(eng().loadSceneNow("Strike"));
        frames(1);
        logStart = Log::capturedCount();
    }
    SceneObject* find(const std::string& path) { return eng().world().findByPath(path); }
    Collider& tagged(const std::string& tag) {
        SceneObject* o = eng().world().createObject("Thing");
        o->tag = tag;
        return *o->addComponent<MeshCollider>();
    }
    // Adding a half before the cast rounds to the nearest frame: 0.05 s gives 3.5 and so 3 frames.
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }
};

TEST_F(ContactMarkersTest, ExitCountsOnlyTargets) {
    auto* exit = find("Exit")->getComponent<exitcardetect>();
    // Finish stands both first and last, so a count of 2 shows that a repeated target counts again
    // and that the tags in between add nothing.
    for (const char* tag : {"finish", "fail", "sheild", "100coins", "Untagged", "finish"})
        exit->onContactBegin(tagged(tag));
    EXPECT_EQ(RunState::current().carpass, 2);
}

TEST_F(ContactMarkersTest, TagFollowsTheMarkersOwnFlag) {
    struct Case {
        bool markerShown;
        bool parentShown;
        std::string tagBefore;
        std::string tagAfter;
        bool coinBefore;
        bool coinAfter;
    };
    // A shown marker turns fail into finish and shows the coin, but leaves Untagged and its coin
    // alone. A hidden marker forces fail and hides the coin whatever the tag was.
    const Case cases[] = {
        {true, true, "fail", "finish", false, true},        {true, true, "finish", "finish", true, true},
        {true, true, "Untagged", "Untagged", false, false}, {true, false, "fail", "finish", false, true},
        {false, true, "finish", "fail", true, false},       {false, true, "fail", "fail", true, false},
        {false, true, "Untagged", "fail", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tagBefore + (c.markerShown ? " shown" : " hidden") + (c.parentShown ? "" : " under hidden"));
        SceneObject* holder = eng().world().createObject("Holder");
        SceneObject* marker = eng().world().createObject("Marker", holder);
        SceneObject* car = eng().world().createObject("Car");
        SceneObject* coin = eng().world().createObject("CoinVisual", car);
        marker->setActive(c.markerShown);
        // Hiding the holder leaves the marker's own flag set, so the row with a hidden parent has
        // to end like the shown one.
        holder->setActive(c.parentShown);
        coin->setActive(c.coinBefore);
        car->tag = c.tagBefore;
        auto* sw = car->addComponent<chngettag>();
        sw->coin = marker;
        sw->coinobj = coin;
        frames(1);
        EXPECT_EQ(car->tag, c.tagAfter);
        EXPECT_EQ(coin->activeSelf(), c.coinAfter);
    }
}

TEST_F(ContactMarkersTest, BoxMovesItsParentWhenThePendulumEnters) {
    SceneObject* block = find("Block");
    auto* blockCollider = block->getComponent<MeshCollider>();
    const Quat turn = block->transform().rotation();
    block->transform().setPosition(find("Striker")->transform().position());
    frames(1);
    expectNear(block->transform().position(), find("Away")->transform().position());
    EXPECT_EQ(block->transform().rotation(), turn);
    EXPECT_FALSE(blockCollider->enabled());
    seconds(0.05);
    EXPECT_FALSE(blockCollider->enabled());
    // The block's collider is still off 3 frames after the move and on again after 9, so the delay
    // ends between 0.05 s and 0.15 s.
    seconds(0.1);
    EXPECT_TRUE(blockCollider->enabled());
}

TEST_F(ContactMarkersTest, BoxIgnoresThePendulumJustAfterATargetStrike) {
    auto* handler = find("Striker")->getComponent<collisioncheck>();
    // The strike has to come before the block is moved, because it opens the window in which the
    // box ignores the pendulum.
    handler->onContactBegin(tagged("finish"));
    SceneObject* block = find("Block");
    const Vec3 striker = find("Striker")->transform().position();
    block->transform().setPosition(striker);
    frames(1);
    EXPECT_FALSE(find("Block/Box")->getComponent<BoxCollider>()->enabled());
    // This makes 13 frames since the strike, about 0.22 s, still inside the window. The later 9
    // bring it to 22 frames, about 0.37 s, past its end.
    seconds(0.2);
    expectNear(block->transform().position(), striker);
    // Once the window closes the box opens again and the pendulum inside it counts as entering.
    seconds(0.15);
    EXPECT_TRUE(find("Block/Box")->getComponent<BoxCollider>()->enabled());
    expectNear(block->transform().position(), find("Away")->transform().position());
}

TEST_F(ContactMarkersTest, BoxIgnoresObjectsOtherThanThePendulum) {
    SceneObject* block = find("Block");
    find("Block/Box")->getComponent<parenhide>()->onContactBegin(tagged("finish"));
    frames(1);
    // Where the scene put it: touching its own box moved nothing either.
    expectNear(block->transform().position(), Vec3{40, 0, 0});
}

}  // namespace pr::test
