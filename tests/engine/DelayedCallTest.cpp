// Delayed and repeated calls by name run on game time and end with their object.
#include <gtest/gtest.h>

#include "tests/engine/EngineFixture.h"
#include "tests/engine/TestProbe.h"

namespace pr::test {

// A probe component counts the calls made to it by name while the tests step the engine by fixed
// frames, 60 to a game second. Calls wait in the engine's own list, whose count shows whether any
// are left.
class DelayedCallTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        probe = eng().world().createObject("Host")->addComponent<TestProbe>();
    }
    TestProbe* probe = nullptr;
};

TEST_F(DelayedCallTest, OnceAfterDelayOnGameTime) {
    probe->invoke("hit", 1.0);
    EXPECT_TRUE(probe->isInvoking("hit"));
    frames(59);
    EXPECT_EQ(probe->hits, 0);
    eng().time().setTimeScale(0);
    frames(300);
    EXPECT_EQ(probe->hits, 0);
    eng().time().setTimeScale(1);
    frames(1);
    EXPECT_EQ(probe->hits, 1);
    frames(120);
    EXPECT_EQ(probe->hits, 1);
    EXPECT_FALSE(probe->isInvoking("hit"));
}

TEST_F(DelayedCallTest, RepeatedCallsKeepTheirPeriodAndCanBeCancelled) {
    // The first call comes at 0.5 s and the next ones at 1.5, 2.5 and 3.5 s, which are frames 30,
    // 90, 150 and 210. Hence 1, 2 and 4 hits after 30, 90 and 210 frames.
    probe->invokeRepeating("hit", 0.5, 1.0);
    frames(30);
    EXPECT_EQ(probe->hits, 1);
    frames(60);
    EXPECT_EQ(probe->hits, 2);
    frames(120);
    EXPECT_EQ(probe->hits, 4);
    probe->cancelInvoke("hit");
    frames(120);
    EXPECT_EQ(probe->hits, 4);
}

TEST_F(DelayedCallTest, CallsEndWithTheirObjectButNotWithDeactivation) {
    probe->invoke("hit", 0.5);
    probe->object().setActive(false);
    frames(30);
    EXPECT_EQ(probe->hits, 1);
    probe->invoke("hit", 0.5);
    eng().destroy(&probe->object());
    frames(60);
    // The probe went with its object and must not be read any more, so the list is asked instead.
    EXPECT_EQ(eng().calls().count(), 0u);
}

TEST_F(DelayedCallTest, UnknownOrArgumentTakingOperationIsRefusedWithOneLine) {
    probe->invoke("nosuch", 0.1);
    probe->invoke("hitWith", 0.1);
    EXPECT_EQ(logCount("Call '"), 2);
    EXPECT_EQ(eng().calls().count(), 0u);
}

}  // namespace pr::test
