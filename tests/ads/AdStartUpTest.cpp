// Ad start-up: the internet check, the SDK's start-up with its adapters, and the loading of every unit.
#include <gtest/gtest.h>

#include "ads/AdConstants.h"
#include "tests/ads/AdsFixture.h"

namespace pr::test {

// Opens the main menu in a fresh headless game and judges the ad start-up by what it leaves
// behind: log lines, analytics events, the state of the ads objects and the sandbox network's
// counts of start-ups and requests. The fixture has already begun an online game before each test,
// so a test that needs other conditions calls begin again before it opens the menu. Frames must
// then run for the check, the SDK's start-up and the loading to happen, and the counts are read
// only after that.
class AdStartUpTest : public AdsFixture {};

TEST_F(AdStartUpTest, OnlineTheCheckStartsTheNetworkAndEveryUnitLoadsOnce) {
    openMenu();
    const int available = logIndex("------Internet Available------");
    const int initializing = logIndex("------Initializing Admob------");
    // The whole line must match, so the two spaces before "ready" count; the "not ready" lines
    // have one.
    const int adapter = logIndex("Adapter: SandboxAdapter  ready.");
    const int done = logIndex("------Admob Initialized Successful------");
    // A line that was not logged has index -1. With the first index at 0 or more and each later
    // one greater, the chain proves that all four lines exist as well as their order.
    ASSERT_GE(available, 0);
    EXPECT_LT(available, initializing);
    EXPECT_LT(initializing, adapter);
    EXPECT_LT(adapter, done);
    EXPECT_TRUE(InternetCheck::current()->isInternetAvailable);
    EXPECT_TRUE(MediationInitialization::current()->isMediationInitialized());
    EXPECT_TRUE(AdConstants::statics().shouldShowRateMenu);
    EXPECT_EQ(events("Ads_Analysis", "Net_True"), 1);
    EXPECT_EQ(net().initializations(), 1u);
    // Requests are counted by the role noted for each unit's serial, so the static and video
    // interstitials stay apart although they share one sample id.
    for (const char* role : {"banner", "static", "video", "rewarded", "native"}) EXPECT_EQ(requests(role), 1u) << role;
    // The shipped template is in test mode: the network's sample units, one for both interstitials.
    EXPECT_EQ(manager().admobStatic, manager().sampleInterstitial);
    EXPECT_EQ(manager().admobInterstitial, manager().sampleInterstitial);
    EXPECT_TRUE(manager().IsStaticAdAvailAble());
    EXPECT_TRUE(manager().IsVideoAdAvailAble());
    EXPECT_TRUE(manager().isAdmobRewardedAdLoaded());
    // The banner stays up on its backdrop; the native banner hides itself.
    EXPECT_TRUE(manager().bannerView->visible());
    EXPECT_FALSE(manager().nativeBannerView->visible());
    EXPECT_TRUE(BgManager::current()->rectTransformTop->object().activeSelf());
    EXPECT_EQ(logCount("Hide ad"), 1);
}

TEST_F(AdStartUpTest, OfflineNothingIsRequestedAndTheFailureIsReported) {
    // Replaces the online game that SetUp began; the responder must be offline before the menu's
    // check runs.
    begin(false);
    // Eight seconds are 480 frames, and the failure must still be logged and reported just once in
    // them.
    openMenu(8.0);
    EXPECT_EQ(logCount("------No Internet------"), 1);
    EXPECT_FALSE(InternetCheck::current()->isInternetAvailable);
    EXPECT_FALSE(AdConstants::statics().shouldShowRateMenu);
    EXPECT_EQ(events("Ads_Analysis", "Net_False"), 1);
    EXPECT_EQ(net().initializations(), 0u);
    EXPECT_EQ(net().requests(), 0u);
    // A later check that finds the network starts it once, and the rate menu may be offered again.
    eng().web().responder().setOnline(true);
    // Asking for an interstitial is what sets off the new check; going online does nothing by
    // itself here.
    facade().RequestInterstitial();
    seconds(1.0);
    EXPECT_EQ(logCount("------Internet Available------"), 1);
    EXPECT_TRUE(AdConstants::statics().shouldShowRateMenu);
    EXPECT_EQ(net().initializations(), 1u);
    EXPECT_EQ(requests("static"), 1u);
}

TEST_F(AdStartUpTest, AdaptersAreLoggedInTheirOrderAndAdsLoadOnlyWithAReadyOne) {
    struct Case {
        AdapterStatusMap adapters;
        bool loads;
    };
    const Case cases[] = {
        {{{"First", AdapterState::NotReady}, {"Second", AdapterState::Ready}}, true},
        {{{"First", AdapterState::NotReady}, {"Second", AdapterState::NotReady}}, false},
    };
    for (const Case& c : cases) {
        SandboxSettings s;
        s.adapters = c.adapters;
        // A new engine for each case starts the network's counts at zero and moves the log mark,
        // so the first case's lines cannot satisfy the second.
        begin(true, s);
        openMenu();
        const int first = logIndex("Adapter: First not ready.");
        const int second = logIndex(c.loads ? "Adapter: Second  ready." : "Adapter: Second not ready.");
        ASSERT_GE(first, 0);
        EXPECT_GT(second, first);
        EXPECT_EQ(MediationInitialization::current()->isMediationInitialized(), c.loads);
        EXPECT_EQ(logCount("------Admob Initialized Successful------"), c.loads ? 1 : 0);
        EXPECT_EQ(requests("static"), c.loads ? 1u : 0u);
        // A start-up that found no ready adapter is not repeated by later checks.
        facade().RequestInterstitial();
        seconds(1.0);
        EXPECT_EQ(net().initializations(), 1u);
    }
}

TEST_F(AdStartUpTest, WithoutTheSdkStartUpAdsLoadButEveryInterstitialRequestChecksAgain) {
    ASSERT_TRUE(eng().loadSceneNow("MainMenu"));
    // The flag can only be changed once the scene has made the object, and must be changed before
    // frames run the start-up. That is why the scene is loaded directly here and not through
    // openMenu, which would run a second of frames first.
    MediationInitialization::current()->shouldInitializeMediation = false;
    seconds(1.0);
    EXPECT_EQ(net().initializations(), 0u);
    EXPECT_EQ(requests("static"), 1u);
    // The success line appears although the network was never started, so this line alone is no
    // proof of a start-up.
    EXPECT_EQ(logCount("------Admob Initialized Successful------"), 1);
    EXPECT_FALSE(MediationInitialization::current()->isMediationInitialized());
    facade().RequestInterstitial();
    seconds(1.0);
    // One check came from the menu and one from the request above: while the mediation counts as
    // uninitialized, a request goes through the check again. The unit is still requested only
    // once.
    EXPECT_EQ(logCount("------Internet Available------"), 2);
    EXPECT_EQ(requests("static"), 1u);
    EXPECT_FALSE(manager().showBannerOnAwake);
}

TEST_F(AdStartUpTest, CreatingTheAdsObjectSetsTheTimeScaleToOne) {
    eng().time().setTimeScale(0.0);
    ASSERT_TRUE(eng().loadSceneNow("MainMenu"));
    // No frame has run since the load, so it is the making of the object that set the scale, not a
    // later update.
    EXPECT_EQ(eng().time().timeScale(), 1.0);
}

TEST_F(AdStartUpTest, ACheckWhoseRoutineIsStoppedAbortsItsRequest) {
    // The shipped template's check address, answered late enough to be stopped first.
    const std::string url = "https://www.wikipedia.org/";
    eng().web().responder().serve(url, "", 3.0);
    ASSERT_TRUE(eng().loadSceneNow("MainMenu"));
    // If the template's address differed, the delayed answer would belong to another request and
    // the test would prove nothing.
    ASSERT_EQ(InternetCheck::current()->checkUrl, url);
    // One frame lets the routine send its request. The stop and the next frame come long before
    // the answer, which is due after 3 seconds or 180 frames.
    frames(1);
    InternetCheck::current()->stopAllRoutines();
    frames(1);
    EXPECT_EQ(eng().web().responder().aborted(), 1u);
}

}  // namespace pr::test
