// The analytics dispatcher's switch, the weak-device check and the single-instance base.
#include <gtest/gtest.h>

#include <string>

#include "analytics/AnalyticsManager.h"
#include "analytics/TarvAnalysisManager.h"
#include "state/AdFlags.h"
#include "tests/engine/EngineFixture.h"

namespace pr::test {

// Covers how the dispatcher routes events by its analyticsType, how loading the Device scene marks
// weak hardware in AdFlags, and how AnalyticsManager finds or makes its single instance. The
// dispatcher comes from the Device scene, so that scene is loaded before dispatcher() is used.
// Events that get through are counted by sent() and can be read back from the engine's recent
// list.
class AnalyticsDispatchTest : public EngineFixture {
protected:
    void SetUp() override { startEngine("analytics/data/device"); }
    TarvAnalysisManager* dispatcher() { return TarvAnalysisManager::current(); }
    std::size_t sent() { return eng().analytics().sentCount(); }
};

TEST_F(AnalyticsDispatchTest, ActivationSendsToTheEngineWhateverTheSceneSaid) {
    // The version is set before anything is sent because it becomes the parameter name in an ad
    // event, giving the pair 2.0 and ADMOB_STATIC below.
    eng().platform().setVersion("2.0");
    ASSERT_TRUE(eng().loadSceneNow("Device"));
    ASSERT_NE(dispatcher(), nullptr);
    EXPECT_EQ(dispatcher()->analyticsType, AnalyticsType::ENGINE);
    dispatcher()->AdAnalysis("ADMOB_STATIC");
    dispatcher()->miniEvents("tap");
    ASSERT_EQ(sent(), 2u);
    const auto& ad = eng().analytics().recent()[0];
    EXPECT_EQ(ad.name, "Ads_Analysis");
    EXPECT_EQ(ad.params, (std::vector<std::pair<std::string, std::string>>{{"2.0", "ADMOB_STATIC"}}));
    EXPECT_EQ(eng().analytics().recent()[1].params[0].first, "Events");

    struct Case {
        AnalyticsType type;
        int logged;
    };
    // Neither type reaches the engine, so the count stays at 2. NONE logs one line for each of the
    // two calls, while FIREBASE drops them without a word.
    for (const Case& c : {Case{AnalyticsType::NONE, 2}, Case{AnalyticsType::FIREBASE, 0}}) {
        dispatcher()->analyticsType = c.type;
        logStart = Log::capturedCount();
        dispatcher()->AdAnalysis("ADMOB_VIDEO");
        dispatcher()->CustomeAdAnalysis("ADMOB_VIDEO");
        EXPECT_EQ(sent(), 2u);
        EXPECT_EQ(logCount("No analytics sent"), c.logged);
    }
    dispatcher()->object().setActive(false);
    // Activation puts the type back to ENGINE over the FIREBASE left by the loop, so the next
    // event is the third one sent.
    dispatcher()->object().setActive(true);
    dispatcher()->AdAnalysis("ADMOB_VIDEO");
    EXPECT_EQ(sent(), 3u);
}

TEST_F(AnalyticsDispatchTest, WeakDevicesAreMarkedAndNeverUnmarked) {
    struct Case {
        const char* os;
        int memory;
        bool weak;
    };
    // Memory below 1024 MB is weak and 1024 itself is not. The system name is matched with regard
    // to case, and as a piece of text, not a number: 8.10 contains 8.1 and is marked even with
    // 8192 MB.
    const Case cases[] = {{"Linux 6.1", 1023, true},
                          {"Linux 6.1", 1024, false},
                          {"Android OS 8.1.0 / API-27", 4096, true},
                          {"android os 8.1", 4096, false},
                          {"Android OS 8.10", 8192, true}};
    for (const Case& c : cases) {
        // The check can set the mark but not clear it, so each case needs a new engine; otherwise
        // the first weak case would decide all the later ones.
        startEngine("analytics/data/device");
        eng().platform().setOsDescription(c.os);
        eng().platform().setSystemMemoryMB(c.memory);
        ASSERT_TRUE(eng().loadSceneNow("Device"));
        EXPECT_EQ(AdFlags::current().limitAds, c.weak) << c.os << " " << c.memory;
    }
    // Another check on a strong device leaves the mark.
    eng().platform().setSystemMemoryMB(4096);
    eng().platform().setOsDescription("Linux");
    // The last case of the loop was a weak one, so its mark is already set when the same engine
    // loads the scene again with strong values.
    ASSERT_TRUE(eng().loadSceneNow("Device"));
    EXPECT_TRUE(AdFlags::current().limitAds);
}

TEST_F(AnalyticsDispatchTest, TheCatalogueHasOneSceneSurvivingInstance) {
    // Nothing holds an instance yet, so this call makes an object and names it after the class.
    AnalyticsManager* made = AnalyticsManager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->object().name, "AnalyticsManager");
    EXPECT_EQ(AnalyticsManager::Instance(), made);
    // A later scene's copy removes its own object; the first stays.
    ASSERT_TRUE(eng().loadSceneNow("Other"));
    // The copy in the new scene takes its object away by the end of this frame, so the path is
    // looked up only afterwards.
    frames(1);
    EXPECT_EQ(AnalyticsManager::Instance(), made);
    EXPECT_EQ(eng().world().findByPath("Catalogue"), nullptr);
}

TEST_F(AnalyticsDispatchTest, TheCatalogueFindsAnInstanceTheSceneAlreadyHolds) {
    ASSERT_TRUE(eng().loadSceneNow("Other"));
    SceneObject* placed = eng().world().findByPath("Catalogue");
    ASSERT_NE(placed, nullptr);
    // The scene was loaded before the first call to Instance, so the call adopts the placed
    // object. In the test above the order is the other way round and the placed one has to go.
    EXPECT_EQ(&AnalyticsManager::Instance()->object(), placed);
}

}  // namespace pr::test
