// The full-screen units: showing, what a close asks for, the weak-device restriction, rewards and failed loads.
#include <gtest/gtest.h>

#include "ads/AdConstants.h"
#include "tests/ads/AdsFixture.h"

namespace pr::test {

// Each test starts with units already loaded by the menu's start-up, then shows, closes or starves
// them and watches what the listener requests next. Ads stay open until the test closes them, so
// what happens at the show, at the reward and at the close can be checked separately. Request
// counts are compared with a baseline taken inside the test, because start-up has already made
// requests of its own.
class AdUnitsTest : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        openMenu();
        // A fatal failure in SetUp keeps the test body from running, so every test can count on a
        // loaded static unit.
        ASSERT_TRUE(manager().IsStaticAdAvailAble());
    }
};

TEST_F(AdUnitsTest, ClosingAShownInterstitialAsksForExactlyOneFreshUnitOfItsKind) {
    struct Case {
        const char* kind;
        void (AdmobAdListener::*show)();
        const char* reported;
        const char* other;
    };
    const Case cases[] = {{"static", &AdmobAdListener::ShowStaticAd, "ADMOB_STATIC", "video"},
                          {"video", &AdmobAdListener::ShowVideoAd, "ADMOB_VIDEO", "static"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The other kind is counted too, to show that closing one interstitial does not renew
        // both.
        const std::size_t before = requests(c.kind), otherBefore = requests(c.other);
        (manager().*c.show)();
        EXPECT_TRUE(net().fullScreenShown());
        EXPECT_EQ(events("Ads_Analysis", c.reported), 1);
        EXPECT_FALSE(AdConstants::statics().showAd);
        // A whole second with the ad still open brings no request; it is the close that asks for
        // the new unit.
        seconds(1.0);
        EXPECT_EQ(requests(c.kind), before);
        net().closeShownAd();
        seconds(0.5);
        EXPECT_EQ(requests(c.kind), before + 1);
        EXPECT_EQ(requests(c.other), otherBefore);
        EXPECT_FALSE(manager().staticAdOpened || manager().videoAdOpened);
    }
    EXPECT_TRUE(manager().IsStaticAdAvailAble());
}

TEST_F(AdUnitsTest, AShowWithNothingLoadedAsksForAUnitOnlyWithInternet) {
    manager().ShowStaticAd();
    net().closeShownAd();
    seconds(0.5);
    // Fill is turned off only after the close's replacement has loaded, so the request that
    // follows is the one that fails.
    net().settings().fill = false;
    manager().startRoutine("RequestStaticAd");  // a fresh unit that will not fill
    seconds(0.5);
    EXPECT_EQ(logCount("AdFailedToLoadEventArgs = "), 1);
    EXPECT_EQ(logCount("Load error string: "), 1);
    EXPECT_EQ(logCount("Response info: "), 1);
    EXPECT_FALSE(manager().IsStaticAdAvailAble());
    // By now the count is 3: one from start-up, one after the close and one that failed. The show
    // with internet makes it 4, and the show without leaves it there.
    const std::size_t before = requests("static");
    // Failed loads are never retried by themselves.
    seconds(30.0);
    EXPECT_EQ(requests("static"), before);
    manager().ShowStaticAd();
    seconds(0.1);
    EXPECT_EQ(requests("static"), before + 1);
    InternetCheck::current()->isInternetAvailable = false;
    manager().ShowStaticAd();
    seconds(0.5);
    EXPECT_EQ(requests("static"), before + 1);
    // Three shows were asked for but only the first had a unit, so one event was reported.
    EXPECT_EQ(events("Ads_Analysis", "ADMOB_STATIC"), 1);
}

TEST_F(AdUnitsTest, TheWeakDeviceRestrictionStopsVideoAndRewardedAds) {
    // Set after the menu has loaded its units, so the refusals below come from the restriction and
    // not from missing ads.
    AdConstants::statics().limitAds = true;
    const std::size_t video = requests("video"), rewarded = requests("rewarded");
    EXPECT_FALSE(manager().IsVideoAdAvailAble());
    manager().ShowVideoAd();
    EXPECT_FALSE(net().fullScreenShown());
    // With its unit destroyed, the rewarded show finds nothing to present; under the restriction
    // it must not request a new one either.
    manager().rewardBasedVideo->destroy();
    manager().ShowRewardedAd();
    seconds(0.5);
    EXPECT_EQ(requests("video"), video);
    EXPECT_EQ(requests("rewarded"), rewarded);
    // Only the facade's explicit request still asks for a video unit.
    facade().RequestInterstitial();
    seconds(0.5);
    EXPECT_EQ(requests("video"), video + 1);
}

TEST_F(AdUnitsTest, ARewardWatchedToTheEndAndOneClosedEarly) {
    AdFlags& f = AdConstants::statics();
    manager().ShowRewardedAd();
    EXPECT_EQ(events("Ads_Analysis", "ADMOB_REWARDED"), 1);
    // Watching to the end grants the reward but leaves the ad open, so both flags can be read
    // before the close.
    ASSERT_TRUE(net().watchShownToEnd());
    seconds(0.5);
    EXPECT_TRUE(f.sawRewardedAd);
    EXPECT_TRUE(f.sawCompleteRewardedAd);
    const std::size_t before = requests("rewarded");
    net().closeShownAd();
    seconds(0.5);
    EXPECT_TRUE(f.sawRewardedAd);
    // The flags part at the close: this one is lowered by it, while sawRewardedAd stays up until
    // something else clears it.
    EXPECT_FALSE(f.sawCompleteRewardedAd);
    EXPECT_TRUE(manager().isAdmobRewardedAdLoaded()) << "a close leaves the loaded flag as it was";
    EXPECT_EQ(requests("rewarded"), before + 1);

    // Closed before the end: no reward, and the flags say so.
    f.sawRewardedAd = false;
    // The first half left sawRewardedAd raised, so it had to be lowered by hand for the early
    // close to prove anything. The show that follows uses the unit requested after the previous
    // close.
    seconds(0.5);
    manager().ShowRewardedAd();
    ASSERT_TRUE(net().fullScreenShown());
    net().closeShownAd();
    seconds(0.5);
    EXPECT_FALSE(f.sawRewardedAd);
    EXPECT_FALSE(f.sawCompleteRewardedAd);
}

TEST_F(AdUnitsTest, TheFacadesNoAdsSwitchGovernsWhatTheScreensAsk) {
    facade().removeAds = true;
    // SetUp made sure of a loaded static unit and the menu loaded a video one, so these refusals
    // come from the switch alone.
    EXPECT_FALSE(facade().isMenuAdReadyToShow());
    EXPECT_FALSE(facade().IsInterstitialAvailable());
    EXPECT_FALSE(facade().isGamePlayAdReadyToShow());
    facade().showChartBoostInterstial();
    EXPECT_FALSE(net().fullScreenShown());
    // Not consulted by the plain static show.
    facade().showStaticIntertial();
    EXPECT_TRUE(net().fullScreenShown());
    EXPECT_EQ(events("Ads_Analysis", "ADMOB_STATIC"), 1);
}

}  // namespace pr::test
