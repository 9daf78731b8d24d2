// A shown full-screen ad's card on the overlay: its texts and countdown, the close control that comes after five
// seconds for an interstitial and at once for a rewarded ad, and the reward at the end of the view, in a window.
#include <gtest/gtest.h>

#include "tests/engine/AdSandboxFixture.h"

namespace pr::test {

// Shows one loaded ad, steps the clock by frames and reads the card's state from the overlay
// items. showLoaded() starts a new network each time, so no ad from an earlier pass is up and
// frames counted after it are time since the show. The interactive setting chooses between a view
// that the close item on the card can end and one that the test has to close through the network.
class AdSandboxCardTest : public AdSandboxFixture {
protected:
    // Shows a loaded ad of KIND with handlers named "ad".
    std::shared_ptr<AdUnit> showLoaded(AdUnitKind kind, bool interactive) {
        SandboxSettings s;
        s.interactive = interactive;
        start(s);
        auto unit = kind == AdUnitKind::Rewarded ? net->createRewarded("r") : net->createInterstitial("i");
        unit->setEvents(listen("ad"));
        unit->load(AdRequest{});
        settle();
        unit->show();
        EXPECT_TRUE(net->fullScreenShown());
        // Drops the loaded event. The opening is still a latency away, so it is the first thing a
        // test hears.
        take();
        return unit;
    }
    bool closeShown() {
        const OverlayItem* x = overlay.find(SandboxAdNetwork::kCloseItem);
        return x && x->visible;
    }
    // Every text on the overlay, one per line.
    std::string texts() {
        std::string all;
        // Hidden items are listed too, which is why the X is among the texts while closeShown() is
        // still false.
        for (const OverlayItem& i : overlay.items())
            if (!i.text.empty()) all += i.text + "\n";
        return all;
    }
};

TEST_F(AdSandboxCardTest, AnInterstitialCanBeClosedAfterFiveSecondsInAWindowOnly) {
    for (bool interactive : {true, false}) {
        SCOPED_TRACE(interactive);
        auto unit = showLoaded(AdUnitKind::Interstitial, interactive);
        EXPECT_EQ(texts(), "Test ad\nInterstitial\nClose in 5 s\nX\n");
        const OverlayItem* card = overlay.find(SandboxAdNetwork::kCardItem);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->rectOn(1280, 720), (UiBox{0, 0, 1280, 720}));
        EXPECT_LT(card->color.r, 0.2f) << "a dark card";
        frames(60);
        EXPECT_NE(texts().find("Close in 4 s"), std::string::npos) << texts();
        // 60 + 239 = 299 frames, one short of five seconds; the 300th brings the close control, if
        // the ad is interactive.
        frames(239);
        EXPECT_FALSE(closeShown());
        frames(1);
        EXPECT_EQ(closeShown(), interactive);
        frames(600);
        EXPECT_TRUE(net->fullScreenShown()) << "it stays up until closed";
        if (interactive) overlay.click(SandboxAdNetwork::kCloseItem);
        if (!interactive) net->closeShownAd();
        // The ad is down as soon as it is closed, before another frame runs; the closed event
        // needs the settle() that follows.
        EXPECT_FALSE(net->fullScreenShown());
        settle();
        EXPECT_EQ(take(), (Heard{"ad opening", "ad closed"}));
    }
}

TEST_F(AdSandboxCardTest, InAWindowARewardedAdGrantsItsRewardAfterTenSecondsAndMayBeClosedBefore) {
    const struct {
        int framesBeforeClose;
        Heard want;
    } cases[] = {
        {60 * 10, {"ad opening", "ad reward", "ad closed"}},
        {60 * 10 - 1, {"ad opening", "ad closed"}},
        {1, {"ad opening", "ad closed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.framesBeforeClose);
        auto unit = showLoaded(AdUnitKind::Rewarded, true);
        EXPECT_TRUE(closeShown()) << "the close control is there at once";
        EXPECT_NE(texts().find("Reward in 10 s"), std::string::npos) << texts();
        // 600 frames make the ten seconds. In the one-frame case the opening is still in flight at
        // the close: it is due on frame 12 and the close on frame 13, the last one settle() runs.
        frames(c.framesBeforeClose);
        // Of the expected lists, the one with the reward is the one with three events.
        const bool granted = c.want.size() == 3;
        EXPECT_EQ(net->shownRewardGranted(), granted);
        EXPECT_EQ(texts().find("Reward granted") != std::string::npos, granted) << texts();
        overlay.click(SandboxAdNetwork::kCloseItem);
        settle();
        EXPECT_EQ(take(), c.want);
    }
}

TEST_F(AdSandboxCardTest, TheCardIsLaidOutAgainForANewScreen) {
    auto unit = showLoaded(AdUnitKind::Rewarded, true);
    // One ad stays up through all three screens, so this tests laying out again, not a new show.
    // Hidden items must fit as well, and the limits are inclusive because the card fills the
    // screen.
    for (const UiBox screen : {UiBox{0, 0, 1280, 720}, UiBox{0, 0, 720, 1280}, UiBox{0, 0, 320, 240}}) {
        net->setScreen(screen.width, screen.height, 160);
        for (const OverlayItem& i : overlay.items()) {
            SCOPED_TRACE(i.id);
            const UiBox r = i.rectOn(screen.width, screen.height);
            EXPECT_GE(r.x, 0);
            EXPECT_GE(r.y, 0);
            EXPECT_LE(r.xMax(), screen.width);
            EXPECT_LE(r.yMax(), screen.height);
        }
    }
}

}  // namespace pr::test
