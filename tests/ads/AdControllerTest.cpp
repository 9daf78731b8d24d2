// The full-screen ad state machine: game moments to ads, the stored choice, pause alternation and the reward events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdConstants.h"
#include "analytics/TarvAnalysisManager.h"
#include "tests/ads/AdsFixture.h"

namespace pr::test {

// These tests hang an AdController on an object of their own once the main menu has started the
// ads, then hand it game moments. What went up is judged from outside, by the analytics events,
// the sandbox network's request counts, the log and the settings store. Each full-screen ad has to
// be closed and its replacement given time to load before the next moment, which the shared helper
// takes care of.
class AdControllerTest : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        openMenu();
        SceneObject* obj = eng().world().createObject("Controller");
        controller = obj->addComponent<AdController>();
    }
    // Shows STATE's ad, notes which kind went up, closes it and lets the fresh unit load.
    std::string showAndClose(int state) {
        // Events pile up over a test, so the kind is read from which count rose during this one
        // call, not from the totals.
        const int statics = events("Ads_Analysis", "ADMOB_STATIC"), videos = events("Ads_Analysis", "ADMOB_VIDEO");
        controller->ShowFullScreenAd(state);
        std::string kind = events("Ads_Analysis", "ADMOB_STATIC") > statics ? "static"
                           : events("Ads_Analysis", "ADMOB_VIDEO") > videos ? "video"
                                                                            : "none";
        net().closeShownAd();
        seconds(1.0);
        return kind;
    }
    AdController* controller = nullptr;
};

TEST_F(AdControllerTest, PauseAdsAlternateStaticAndVideo) {
    std::vector<std::string> shown;
    for (int i = 0; i < 5; ++i) shown.push_back(showAndClose(AdConstants::OnPause));
    EXPECT_EQ(shown, (std::vector<std::string>{"static", "video", "static", "video", "static"}));
    // The count fits a start at 1 with one step per pause: 1, 3 and 5 gave a static ad, 2 and 4 a
    // video, and the fifth pause left it at 6.
    EXPECT_EQ(controller->staticAdCount, 6);
    EXPECT_EQ(AdConstants::statics().currentState, AdConstants::OnPause);
}

TEST_F(AdControllerTest, EachMomentShowsItsAdAndTheStoredChoiceCanForbidThemAll) {
    struct Case {
        int state;
        const char* kind;
    };
    const Case cases[] = {{AdConstants::OnGameOver, "video"},  {AdConstants::OnHalfSummaryMenu, "video"},
                          {AdConstants::OnMainMenu, "static"}, {AdConstants::OnPlaying, "none"},
                          {AdConstants::OnMoreGames, "none"},  {AdConstants::Default, "none"}};
    // One controller serves the whole list, and the state is printed on failure to tell the rows
    // apart.
    for (const Case& c : cases) EXPECT_EQ(showAndClose(c.state), c.kind) << c.state;

    // A stored 2 reads as no: nothing, not even the pause count moves; the more-games moment is still written.
    eng().store().setInt("ADS_KEY", 2);
    for (int state : {AdConstants::OnPause, AdConstants::OnGameOver, AdConstants::OnMainMenu, AdConstants::OnRewarded})
        EXPECT_EQ(showAndClose(state), "none") << state;
    // Still 1: the game-over, summary and main-menu ads shown above do not touch the pause count,
    // and the forbidden pause did not either.
    EXPECT_EQ(controller->staticAdCount, 1);
    controller->ShowFullScreenAd(AdConstants::OnMoreGames);
    EXPECT_EQ(AdConstants::statics().currentState, AdConstants::OnMoreGames);
    // The banner has been up since the menu opened, so it is hidden first; otherwise its staying
    // hidden could not be put down to the controller's refusal.
    manager().HideBannerAd();
    controller->ShowBannerAd();
    EXPECT_FALSE(manager().bannerView->visible());
}

TEST_F(AdControllerTest, ARewardedMomentWithNothingLoadedAsksForOne) {
    // The menu has already loaded a rewarded unit. Turning fill off and requesting again replaces
    // it with one that never loads, which is the state this test needs.
    net().settings().fill = false;
    manager().startRoutine("RequestAdmobRewardedAd");
    seconds(1.0);
    // Taken after the failed request, so the one extra request counted below can only come from
    // the rewarded moment.
    const std::size_t before = requests("rewarded");
    controller->ShowFullScreenAd(AdConstants::OnRewarded);
    EXPECT_FALSE(net().fullScreenShown());
    seconds(0.1);
    EXPECT_EQ(requests("rewarded"), before + 1);
}

TEST_F(AdControllerTest, NoRewardReportsOnlyWithAListenerAndGaveRewardAlwaysClearsTheFlag) {
    AdController::Statics& s = AdController::statics();
    controller->NoRewardedAdAvailable();
    // No listener is attached yet, so the call must leave no event; the same call after the
    // listener is added raises both counts to 1.
    EXPECT_EQ(events("Ads_Analysis", "NO_REWARD"), 0);
    int heard = 0;
    Connection c = s.noRewardedVideoMethod.add([&heard] { ++heard; });
    controller->NoRewardedAdAvailable();
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(events("Ads_Analysis", "NO_REWARD"), 1);

    // Raised by hand so that its fall to false is the work of GaveReward.
    AdConstants::statics().sawRewardedAd = true;
    controller->GaveReward();
    EXPECT_FALSE(AdConstants::statics().sawRewardedAd);
    EXPECT_EQ(logCount("rewarded Available"), 0);
    EXPECT_TRUE(controller->isRewardedVideoAvailable());
    // Nothing else changes between the two queries, so this flag alone turns the answer to false
    // and produces the log line.
    manager().loadRewardedAd = false;
    EXPECT_FALSE(controller->isRewardedVideoAvailable());
    EXPECT_EQ(logCount("rewarded not available"), 1);
}

TEST_F(AdControllerTest, ClearingAnyStoredChoiceSavesItAndHidesTheBanner) {
    struct Case {
        void (*clear)();
        const char* key;
    };
    // Ads are disabled in the first row, yet the later rows still bring the banner up through the
    // manager, which shows it whatever the stored choice says.
    const Case cases[] = {{&AdConstants::disableAds, "ADS_KEY"},
                          {&AdConstants::userHasRatedApp, "RATE_KEY"},
                          {&AdConstants::userHasClickedCrossPromo, "CP_Menu"}};
    EXPECT_TRUE(AdConstants::shouldDisplayAds() && AdConstants::shouldDisplayRateMenu() &&
                AdConstants::shouldDisplayCPMenu() && AdConstants::userConsentFunc());
    for (const Case& c : cases) {
        manager().ShowBannerAd();
        ASSERT_TRUE(manager().bannerView->visible());
        c.clear();
        // The default of -1 tells a stored 0 from a key that was never written.
        EXPECT_EQ(eng().store().getInt(c.key, -1), 0) << c.key;
        // A store that is no longer dirty shows that the clear also flushed, not just set the
        // value.
        EXPECT_FALSE(eng().store().dirty()) << c.key;
        EXPECT_FALSE(manager().bannerView->visible()) << c.key;
        EXPECT_FALSE(BgManager::current()->rectTransformTop->object().activeSelf()) << c.key;
    }
    EXPECT_FALSE(AdConstants::shouldDisplayAds() || AdConstants::shouldDisplayRateMenu() ||
                 AdConstants::shouldDisplayCPMenu());
    // No row clears the consent key, so it keeps its default of yes.
    EXPECT_TRUE(AdConstants::userConsentFunc());
}

TEST_F(AdControllerTest, WithoutAControllerDisablingAdsLeavesTheBannerUp) {
    eng().destroy(&controller->object());
    // A frame runs after the destroy so that disableAds is called with the controller gone. The
    // choice is still stored, but the banner is hidden only by way of a controller.
    frames(1);
    manager().ShowBannerAd();
    AdConstants::disableAds();
    EXPECT_EQ(eng().store().getInt("ADS_KEY", -1), 0);
    EXPECT_TRUE(manager().bannerView->visible());
    // The facade does not read the stored choice.
    manager().HideBannerAd();
    facade().RequestBanner();
    EXPECT_TRUE(manager().bannerView->visible());
}

}  // namespace pr::test
