// The pendulum's contact handler: scoring by tag and shield, the shield period, the failing strike, run start.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/MeshCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/collisioncheck.h"
#include "gameplay/exitcardetect.h"
#include "gameplay/ui.h"
#include "state/RunState.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/TestSupport.h"

namespace pr::test {

// Feeds tagged colliders to the Striker's contact handler and reads the outcome from the places it
// writes to: the run state, the stored balance, the played sounds, the log and the cloned effects.
// A contact acts partly at once and partly through routines that finish frames later, so the tests
// call the handler, step a known time and look just before and just after a deadline. Score and
// flags sit in the shared RunState, which the run start on a scene's first frame resets. Tests
// that loop over cases therefore call SetUp again for each one.
class ContactScoringTest : public EngineFixture {
protected:
    void SetUp() override {
        startEngine("gameplay/data/contacts");
        ASSERT_TRUE(eng().loadSceneNow("Strike"));
        // The run starts on the first frame.
        frames(1);
        handler = find("Striker")->getComponent<collisioncheck>();
        ASSERT_NE(handler, nullptr);
        // Taken after the load and the first frame, so whatever those logged lies before the mark.
        logStart = Log::capturedCount();
    }
    SceneObject* find(const std::string& path) { return eng().world().findByPath(path); }

    // An object the pendulum can touch; without a mesh its collider meets nothing by itself.
    Collider& touchable(const std::string& tag, const Vec3& pos = {5, 0, 0}) {
        SceneObject* o = eng().world().createObject("Thing");
        o->tag = tag;
        o->transform().setPosition(pos);
        // The 30 degree turn makes a copied rotation distinguishable from no rotation at all.
        o->transform().setLocalEuler({0, 30, 0});
        return *o->addComponent<MeshCollider>();
    }
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }
    int clones(const std::string& name) {
        int n = 0;
        eng().world().forEachObject([&](SceneObject& o) {
            n += o.name == name + "(Clone)";
            return true;
        });
        return n;
    }
    SceneObject* firstClone(const std::string& name) {
        SceneObject* found = nullptr;
        eng().world().forEachObject([&](SceneObject& o) {
            if (o.name == name + "(Clone)") found = &o;
            // Returning false ends the walk, so the search stops at the first match; clones
            // returns true throughout because it needs the full count.
            return found == nullptr;
        });
        return found;
    }
    int crashes() {
        int n = 0;
        for (const PlayedSound& s : eng().audio().played())
            n += s.clip == "sounds/Crash" && s.source == "Hud" && s.oneShot && s.volume == 1.0f;
        return n;
    }
    bool failShown() { return find("Hud/Fail")->activeSelf(); }

    collisioncheck* handler = nullptr;
};

struct ScoringCase {
    // The score is the number of points added, and the four fields after it are the expected
    // numbers of clones of each effect.
    std::string tag;
    bool shield;
    int score, hit, shieldHit, coin10, coin100;
};

TEST_F(ContactScoringTest, EachTagScoresAndClonesItsEffects) {
    const ScoringCase cases[] = {
        {"finish", false, 10, 1, 0, 1, 0},   {"finish", true, 10, 1, 0, 1, 0},   {"100coins", false, 100, 1, 0, 0, 1},
        {"100coins", true, 100, 1, 0, 0, 1}, {"fail", true, 50, 0, 1, 0, 0},     {"fail", false, 0, 1, 0, 0, 0},
        {"sheild", false, 0, 1, 0, 0, 0},    {"Untagged", false, 0, 0, 0, 0, 0},
    };
    for (const ScoringCase& c : cases) {
        SCOPED_TRACE(c.tag + (c.shield ? " with shield" : " without shield"));
        // A fresh engine for each row keeps clones and played sounds of earlier rows out of the
        // counts, which are compared as totals.
        SetUp();
        // Starting from 3 and 120 shows that points are added rather than assigned: a finish
        // strike must give 13 and 130.
        RunState::current().score = 3;
        eng().store().setInt("balance", 120);
        RunState::current().issheild = c.shield;
        Collider& other = touchable(c.tag);
        // This reference turns false once the collider is destroyed, which lets the test ask about
        // the object after the frame that removes it.
        const Ref<Collider> kept = &other;
        // The offset runs along the world x axis and ignores the object's turn: from (5, 0, 0) the
        // effect belongs at (6.3, 0, 0).
        const Vec3 strikePoint = other.transform().position() + Vec3{1.3f, 0, 0};
        const Quat strikeTurn = other.transform().rotation();

        handler->onContactBegin(other);

        EXPECT_EQ(RunState::current().score, 3 + c.score);
        EXPECT_EQ(eng().store().getInt("balance"), 120 + c.score);
        EXPECT_EQ(crashes(), 1);
        EXPECT_EQ(clones("Hit"), c.hit);
        EXPECT_EQ(clones("ShieldHit"), c.shieldHit);
        EXPECT_EQ(clones("Coin10"), c.coin10);
        EXPECT_EQ(clones("Coin100"), c.coin100);
        for (const char* hit : {"Hit", "ShieldHit"}) {
            if (SceneObject* h = firstClone(hit)) {
                expectNear(h->transform().position(), strikePoint);
                // Comparing where the x axis ends up avoids comparing quaternions, where q and -q
                // stand for the same turn.
                expectNear(h->transform().rotation() * Vec3{1, 0, 0}, strikeTurn * Vec3{1, 0, 0});
                EXPECT_EQ(h->parent(), nullptr);
            }
        }
        for (const char* coin : {"Coin10", "Coin100"}) {
            if (SceneObject* k = firstClone(coin)) {
                expectNear(k->transform().position(), find("CoinPos")->transform().position());
                // The x axis pointing along -z is a quarter turn about y, whatever way the touched
                // object faces.
                expectNear(k->transform().rotation() * Vec3{1, 0, 0}, Vec3{0, 0, -1});
            }
        }
        // Only the target's collider is switched off; the carrier is used up.
        EXPECT_EQ(other.enabled(), c.tag != "finish");
        // Removal of the shield carrier shows only after a frame, which is why its collider could
        // still be read just above.
        frames(1);
        EXPECT_EQ(static_cast<bool>(kept), c.tag != "sheild");
    }
}

TEST_F(ContactScoringTest, UntaggedContactOnlyPlaysTheCrash) {
    eng().store().setInt("balance", 7);
    handler->onContactBegin(touchable("Untagged"));
    // Three seconds outlast the delay of about 2.5 s before a failing strike ends the run, so a
    // fail started by mistake would show up here.
    seconds(3);
    EXPECT_EQ(crashes(), 1);
    EXPECT_EQ(RunState::current().score, 0);
    EXPECT_EQ(eng().store().getInt("balance"), 7);
    EXPECT_FALSE(RunState::current().issheild);
    EXPECT_FALSE(failShown());
    EXPECT_TRUE(find("Striker")->getComponent<MeshRenderer>()->enabled());
    EXPECT_TRUE(logLines().empty());
}

TEST_F(ContactScoringTest, AbsentBalanceCountsAsZero) {
    ASSERT_FALSE(eng().store().has("balance"));
    handler->onContactBegin(touchable("finish"));
    // The fallback of -1 separates a missing entry from a stored one, so 10 proves that the sum
    // was written.
    EXPECT_EQ(eng().store().getInt("balance", -1), 10);
}

TEST_F(ContactScoringTest, TargetStrikeReopensTheStrikerAndEndsTheChildWindow) {
    auto* own = find("Striker")->getComponent<MeshCollider>();
    // Switched off by hand so that its return can be seen. The window flag and the collider both
    // change between 15 and 21 frames after the strike.
    own->setEnabled(false);
    handler->onContactBegin(touchable("finish"));
    EXPECT_TRUE(handler->ischild);
    EXPECT_EQ(logCount("colidewith finish"), 1);
    seconds(0.25);
    EXPECT_TRUE(handler->ischild);
    EXPECT_FALSE(own->enabled());
    seconds(0.1);
    EXPECT_FALSE(handler->ischild);
    EXPECT_TRUE(own->enabled());
}

TEST_F(ContactScoringTest, ShieldLastsSevenSecondsFromTheFirstPickUpAndDrainsTheBar) {
    auto* bar = find("Canvas/Bar")->getComponent<Image>();
    // A second without a shield comes first, to show that the bar stays full until a pick-up.
    seconds(1);
    EXPECT_FLOAT_EQ(bar->fill(), 1.0f);
    handler->onContactBegin(touchable("sheild"));
    EXPECT_TRUE(RunState::current().issheild);
    EXPECT_TRUE(find("Sign")->activeSelf());
    EXPECT_TRUE(bar->object().activeSelf());
    seconds(2.5);
    // The bar loses 0.16 per second, so 2.5 s leaves 0.6 and 4 s leaves 0.36. It is empty after
    // 6.25 s, before the shield itself ends, and then has to stay at 0 instead of going negative.
    EXPECT_NEAR(bar->fill(), 1.0f - 2.5f * 0.16f, 1e-3f);
    seconds(1.5);
    // A second pick-up does not refill the bar and does not extend the shield.
    handler->onContactBegin(touchable("sheild"));
    EXPECT_NEAR(bar->fill(), 1.0f - 4.0f * 0.16f, 1e-3f);
    seconds(2.9);
    EXPECT_TRUE(RunState::current().issheild);
    EXPECT_FLOAT_EQ(bar->fill(), 0.0f);
    seconds(0.2);
    EXPECT_FALSE(RunState::current().issheild);
    EXPECT_FALSE(find("Sign")->activeSelf());
    EXPECT_FALSE(bar->object().activeSelf());
    // This reaches 12.1 s after the first pick-up. A period counted from the second one at 4 s
    // would have ended at 11 s, so that end is covered too.
    seconds(5);
    EXPECT_FALSE(RunState::current().issheild);
}

TEST_F(ContactScoringTest, ForbiddenCarScoresUnderShieldAndFailsAfterIt) {
    struct Case {
        double after;
        bool scores;
    };
    // The two times lie 0.1 s either side of the seven second limit. The same contact gives 50
    // points before it and starts the fail after it.
    for (const Case c : {Case{6.9, true}, Case{7.1, false}}) {
        SCOPED_TRACE(c.after);
        SetUp();
        handler->onContactBegin(touchable("sheild"));
        seconds(c.after);
        handler->onContactBegin(touchable("fail"));
        EXPECT_EQ(RunState::current().score, c.scores ? 50 : 0);
        EXPECT_EQ(find("Swing")->activeSelf(), !c.scores);
        seconds(3);
        EXPECT_EQ(failShown(), !c.scores);
    }
}

TEST_F(ContactScoringTest, FailingStrikeHidesTheStrikerAndFailsTheRunLater) {
    // Raised beforehand so that the fail step can be seen clearing it: still set at 2.4 s, cleared
    // by 2.6 s.
    RunState::current().fall = true;
    handler->onContactBegin(touchable("fail"));
    EXPECT_EQ(logCount("colidewith fail"), 1);
    EXPECT_FALSE(find("Striker")->getComponent<MeshRenderer>()->enabled());
    EXPECT_TRUE(find("Swing")->activeSelf());
    EXPECT_TRUE(find("Car")->getComponent<Animator>()->enabled());
    EXPECT_EQ(clones("Hit"), 1);
    // Play goes on until the HUD's fail step.
    seconds(2.4);
    EXPECT_FALSE(failShown());
    EXPECT_TRUE(RunState::current().fall);
    handler->onContactBegin(touchable("finish"));
    EXPECT_EQ(RunState::current().score, 10);
    seconds(0.2);
    EXPECT_TRUE(failShown());
    EXPECT_FALSE(RunState::current().fall);
}

TEST_F(ContactScoringTest, EachForbiddenContactRunsItsOwnFailRoutine) {
    // Without a HUD the sound and the fail step are skipped; the routines still run out.
    RunState::current().hud = nullptr;
    handler->onContactBegin(touchable("fail"));
    seconds(1);
    handler->onContactBegin(touchable("fail"));
    // The flag is raised again after each routine has cleared it, so each clearing can be told
    // apart. The first strike's routine clears it by 2.6 s. The second strike came at 1 s, so its
    // routine leaves the flag at 3.4 s and clears it by 3.6 s.
    RunState::current().fall = true;
    seconds(1.6);
    EXPECT_FALSE(RunState::current().fall);
    RunState::current().fall = true;
    seconds(0.8);
    EXPECT_TRUE(RunState::current().fall);
    seconds(0.2);
    EXPECT_FALSE(RunState::current().fall);
    EXPECT_EQ(crashes(), 0);
    EXPECT_EQ(logCount("colidewith fail"), 2);
}

TEST_F(ContactScoringTest, RunStartClearsTheRunButKeepsTheBalance) {
    handler->onContactBegin(touchable("sheild"));
    handler->onContactBegin(touchable("finish"));
    RunState::current().carpass = 3;
    RunState::current().fall = true;
    ASSERT_TRUE(RunState::current().issheild);
    ASSERT_EQ(eng().store().getInt("balance"), 10);
    // The scene is reloaded before the shield period ends.
    ASSERT_TRUE(eng().loadScene("Strike"));
    frames(1);
    // After this frame the old handler is gone and the new one has not started, so there is no
    // instance. The next frame starts the new scene's objects and resets the run.
    EXPECT_EQ(collisioncheck::instance(), nullptr);
    frames(1);
    EXPECT_EQ(RunState::current().score, 0);
    EXPECT_EQ(RunState::current().carpass, 0);
    EXPECT_FALSE(RunState::current().fall);
    EXPECT_FALSE(RunState::current().issheild);
    // The handler is looked up again because the fixture's pointer belongs to the replaced scene.
    EXPECT_EQ(collisioncheck::instance(), find("Striker")->getComponent<collisioncheck>());
    EXPECT_EQ(eng().store().getInt("balance"), 10);
}

}  // namespace pr::test
