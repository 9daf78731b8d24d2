// Banners and their backdrops: showing, moving for play, hiding, and the backdrop's size at each screen density.
#include <gtest/gtest.h>

#include "ads/AdConstants.h"
#include "tests/ads/AdsFixture.h"

namespace pr::test {

// Banner and backdrop are separate things: the listener owns the banner, while BgManager sizes and
// raises panels behind it. The tests place panels directly to check sizes and exclusivity, then go
// through the listener to see that showing, moving and hiding keep the two together. Starting
// offline keeps the start-up from making a banner, so each test decides when one exists.
class BannerTest : public AdsFixture {
protected:
    // Offline, so no banner exists until a test makes one.
    void SetUp() override {
        begin(false);
        openMenu(8.0);
        ASSERT_FALSE(manager().bannerView);
    }
    BgManager& bg() { return *BgManager::current(); }
    bool up(const Ref<UIRect>& panel) { return panel->object().activeSelf(); }
    Vec3 sizeOf(const Ref<UIRect>& panel) { return panel->size; }
    void loadBanner() {
        // The request goes straight to the manager, past the internet check, and the sandbox
        // network fills it although the web responder is offline.
        manager().RequestBannerAd();
        seconds(0.5);
        ASSERT_TRUE(manager().bannerView->visible());
    }
};

TEST_F(BannerTest, TheBackdropIsTheBannerPlusMarginsThatGrowInWholeStepsWithTheDensity) {
    struct Case {
        float dpi;
        float width, height;
    };
    // The density over 160 rounds half to even: 0.5 gives 0, 2.5 gives 2.
    const Case cases[] = {{80, 320, 50}, {160, 370, 70}, {400, 420, 90}, {420, 470, 110}};
    for (const Case& c : cases) {
        eng().platform().setScreenDpi(c.dpi);
        // The mark is moved for every row, so the log count below covers this one placement.
        logStart = Log::capturedCount();
        bg().SetPosition(320, 50, BannerAnchor::Top);
        // Each whole step adds 50 to the width and 20 to the height. 400 / 160 = 2.5 rounds to 2,
        // giving 320 + 100 and 50 + 40; 420 / 160 = 2.625 rounds to 3, giving 470 and 110.
        EXPECT_EQ(sizeOf(bg().rectTransformTop).x, c.width) << c.dpi;
        EXPECT_EQ(sizeOf(bg().rectTransformTop).y, c.height) << c.dpi;
        EXPECT_TRUE(up(bg().rectTransformTop));
        EXPECT_EQ(logCount("Screen.dpi "), 2);
    }
    // The density is still 420 from the last row, so three steps apply: 3 * 50 = 150 in width, but
    // only 3 * 10 = 30 in height, half the banner's step.
    bg().SetNativePosition(300, 250, BannerAnchor::BottomLeft);
    EXPECT_EQ(sizeOf(bg().rectTransformBottomLeftNative).x, 300 + 150);
    EXPECT_EQ(sizeOf(bg().rectTransformBottomLeftNative).y, 250 + 30);
    EXPECT_TRUE(up(bg().rectTransformTop)) << "the native placement leaves the banner's backdrops alone";
}

TEST_F(BannerTest, OnlyTheBackdropOfTheBannersPositionIsUp) {
    bg().SetPosition(320, 50, BannerAnchor::Top);
    bg().SetPosition(320, 50, BannerAnchor::TopRight);
    EXPECT_FALSE(up(bg().rectTransformTop));
    EXPECT_TRUE(up(bg().rectTransformTopRight));
    logStart = Log::capturedCount();
    bg().SetPosition(320, 50, BannerAnchor::Bottom);
    EXPECT_FALSE(up(bg().rectTransformTop) || up(bg().rectTransformTopRight));
    // The bottom position lowers the other panels without working out a size, so no density is
    // logged.
    EXPECT_EQ(logCount("Screen.dpi "), 0);
    // The panel is raised again first, so that the same placement with ads removed has something
    // to take down.
    bg().SetPosition(320, 50, BannerAnchor::Top);
    facade().removeAds = true;
    bg().SetPosition(320, 50, BannerAnchor::Top);
    EXPECT_FALSE(up(bg().rectTransformTop));
}

TEST_F(BannerTest, ShowingTwiceReportsTwiceAndMovingForPlayTakesTheBackdropAlong) {
    manager().setPosition(true);
    EXPECT_EQ(manager().bannerPosition, BannerAnchor::Top) << "nothing moves before the banner exists";
    loadBanner();
    // The banner reports its position as a number: 0 goes with the Top panel, and the 3 expected
    // further down with TopRight.
    EXPECT_EQ(manager().bannerView->position(), 0);
    EXPECT_TRUE(up(bg().rectTransformTop));
    manager().ShowBannerAd();
    manager().ShowBannerAd();
    // Two shows, two events: the load itself put the banner up without reporting one.
    EXPECT_EQ(events("Ads_Analysis", "ADMOB_BANNER"), 2);
    // Moved while hidden: the hidden banner moves and its backdrop shows at the new place.
    manager().HideBannerAd();
    manager().setPosition(true);
    EXPECT_EQ(manager().bannerView->position(), 3);
    EXPECT_FALSE(manager().bannerView->visible());
    EXPECT_TRUE(up(bg().rectTransformTopRight));
    EXPECT_FALSE(up(bg().rectTransformTop));
    // The panel is sized from the banner's own pixel width plus one density step of 50.
    EXPECT_EQ(sizeOf(bg().rectTransformTopRight).x, manager().bannerView->widthInPixels() + 50);
}

TEST_F(BannerTest, HidingWorksBeforeTheBannersExistAsEachOneSays) {
    // Both panels are raised by hand, as no banner exists to raise them; the two hide calls then
    // differ in what they take down.
    bg().SetPosition(320, 50, BannerAnchor::Top);
    bg().SetNativePosition(300, 250, BannerAnchor::BottomLeft);
    manager().HideBannerAd();
    EXPECT_FALSE(up(bg().rectTransformTop));
    manager().HideNativeBannerAd();
    EXPECT_TRUE(up(bg().rectTransformBottomLeftNative)) << "no native banner: its backdrop is not touched";
}

TEST_F(BannerTest, ABannerLoadingAfterAnInterstitialRequestBeforeStartUpIsHiddenAtOnce) {
    // Even offline, with no ad to load, this call cancels the banner's first appearance.
    facade().RequestInterstitial();
    EXPECT_FALSE(manager().showBannerOnAwake);
    manager().RequestBannerAd();
    seconds(0.5);
    // The banner did load, since the view exists, but it was hidden on arrival and its panel with
    // it.
    EXPECT_FALSE(manager().bannerView->visible());
    EXPECT_FALSE(up(bg().rectTransformTop));
}

TEST_F(BannerTest, TheNativeBannerHidesItselfWhenItLoadsAndShowsOnlyWhenAsked) {
    manager().RequestNativeBannerAd();
    seconds(0.5);
    EXPECT_EQ(logCount("Hide ad"), 1);
    EXPECT_FALSE(manager().nativeBannerView->visible());
    manager().ShowNativeBannerAd();
    EXPECT_TRUE(manager().nativeBannerView->visible());
    EXPECT_TRUE(up(bg().rectTransformBottomLeftNative));
    // Only the explicit show is reported; the load that hid itself left no event.
    EXPECT_EQ(events("Ads_Analysis", "ADMOB_BANNER_NATIVE"), 1);
}

}  // namespace pr::test
