// The sandbox network's banners: visible once loaded unless hidden, their strips at their anchors in pixels, their
// sizes at several densities, and a tap that opens them.
#include <gtest/gtest.h>

#include "tests/engine/AdSandboxFixture.h"

namespace pr::test {

// Takes banners through create, load and settle(), then reads the overlay to see what the network
// drew for them. A banner is matched to its drawing by serial: strip() builds the item identifier
// from it and gives null while there is no such item. Boxes are in pixels with y counted up from
// the bottom edge, and at a density of 160 one ad unit is one pixel. Answers arrive a latency
// after the call, so a settle() must come between a load or tap and the check of its outcome.
class AdSandboxBannerTest : public AdSandboxFixture {
protected:
    const OverlayItem* strip(const BannerUnit& b) {
        return overlay.find(SandboxAdNetwork::kBannerItemPrefix + std::to_string(b.serial()));
    }
};

TEST_F(AdSandboxBannerTest, ABannerShowsItselfOnceLoadedUnlessHiddenMeanwhile) {
    auto shown = net->createBanner("b1", AdSize::banner(), 1);
    auto hidden = net->createBanner("b2", AdSize::mediumRectangle(), 6);
    shown->load(AdRequest{});
    hidden->load(AdRequest{});
    // Hidden while its load is in flight: the load still succeeds and a strip is laid out, but it
    // stays invisible until show().
    hidden->hide();
    EXPECT_FALSE(shown->visible());
    EXPECT_EQ(strip(*shown), nullptr);
    settle();
    EXPECT_TRUE(shown->visible());
    ASSERT_NE(strip(*shown), nullptr);
    EXPECT_TRUE(strip(*shown)->visible);
    EXPECT_EQ(strip(*shown)->text, "Test ad");
    EXPECT_TRUE(hidden->isLoaded());
    EXPECT_FALSE(hidden->visible());
    ASSERT_NE(strip(*hidden), nullptr);
    EXPECT_FALSE(strip(*hidden)->visible);
    hidden->show();
    EXPECT_TRUE(hidden->visible());
    EXPECT_TRUE(strip(*hidden)->visible);
    // Hiding keeps the item and makes it invisible; destroying removes it, so strip() is null
    // afterwards.
    shown->hide();
    EXPECT_FALSE(strip(*shown)->visible);
    shown->destroy();
    EXPECT_EQ(strip(*shown), nullptr);
    EXPECT_FALSE(shown->visible());

    // Without fill there is nothing to show.
    net->settings().fill = false;
    auto empty = net->createBanner("b3", AdSize::banner(), 1);
    empty->load(AdRequest{});
    settle();
    EXPECT_FALSE(empty->visible());
    EXPECT_EQ(strip(*empty), nullptr);
}

TEST_F(AdSandboxBannerTest, TheStripSitsAtItsAnchorWithItsPixelSize) {
    const struct {
        int anchor;
        UiBox want;
    } cases[] = {
        {0, {480, 670, 320, 50}}, {1, {480, 0, 320, 50}}, {2, {0, 670, 320, 50}},   {3, {960, 670, 320, 50}},
        {4, {0, 0, 320, 50}},     {5, {960, 0, 320, 50}}, {6, {480, 335, 320, 50}},
    };
    // At 160 a 320 by 50 banner centred on 1280 has x = (1280 - 320) / 2 = 480, and one at the top
    // has y = 720 - 50 = 670.
    net->setScreen(1280, 720, 160);
    auto b = net->createBanner("b", AdSize::banner(), 42);
    EXPECT_EQ(b->position(), 1) << "an unknown anchor is the bottom";
    b->load(AdRequest{});
    settle();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.anchor);
        b->setPosition(c.anchor);
        EXPECT_EQ(b->position(), c.anchor);
        ASSERT_NE(strip(*b), nullptr);
        EXPECT_EQ(strip(*b)->rectOn(1280, 720), c.want);
    }
    // Out of range here leaves the anchor as it was, unlike at creation, where 42 became 1.
    b->setPosition(7);
    EXPECT_EQ(b->position(), 6);
    // A new density lays the strip out again.
    net->setScreen(1280, 720, 320);
    // Twice the density doubles the strip to 640 by 100, so the centre anchor gives x = (1280 -
    // 640) / 2 = 320 and y = (720 - 100) / 2 = 310.
    EXPECT_EQ(strip(*b)->rectOn(1280, 720), (UiBox{320, 310, 640, 100}));
}

TEST_F(AdSandboxBannerTest, PixelSizesFollowTheDensityAndASmartBannerSpansTheScreen) {
    const struct {
        float dpi;
        AdSize size;
        float width, height;
    } cases[] = {
        {80, AdSize::banner(), 160, 25},
        {160, AdSize::banner(), 320, 50},
        {400, AdSize::banner(), 800, 125},
        {420, AdSize::banner(), 840, 131.25f},
        {80, AdSize::mediumRectangle(), 150, 125},
        {160, AdSize::mediumRectangle(), 300, 250},
        {400, AdSize::mediumRectangle(), 750, 625},
        {420, AdSize::mediumRectangle(), 787.5f, 656.25f},
        {80, AdSize::smartBanner(), 1080, 25},
        {160, AdSize::smartBanner(), 1080, 50},
        {400, AdSize::smartBanner(), 1080, 125},
        {420, AdSize::smartBanner(), 1080, 131.25f},
    };
    // Pixels are ad units times dpi / 160 with fractions kept: 50 * 420 / 160 = 131.25. A smart
    // banner is as wide as the screen at every density here, and only its height scales.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.size.width) + " at " + std::to_string(c.dpi));
        net->setScreen(1080, 1920, c.dpi);
        auto b = net->createBanner("b", c.size, 1);
        EXPECT_FLOAT_EQ(b->widthInPixels(), c.width);
        EXPECT_FLOAT_EQ(b->heightInPixels(), c.height);
        b->load(AdRequest{});
        settle();
        ASSERT_NE(strip(*b), nullptr);
        const UiBox r = strip(*b)->rectOn(1080, 1920);
        EXPECT_FLOAT_EQ(r.width, c.width);
        EXPECT_FLOAT_EQ(r.height, c.height);
        EXPECT_FLOAT_EQ(r.y, 0);
    }
}

TEST_F(AdSandboxBannerTest, ATapOpensTheBannerAndClosesItALatencyLater) {
    auto b = net->createBanner("b", AdSize::banner(), 1);
    b->setEvents(listen("banner"));
    b->load(AdRequest{});
    settle();
    EXPECT_EQ(take(), Heard{"banner loaded"});
    overlay.click(strip(*b)->id);
    // The two events are a latency apart: the first 12 frames after the tap bring the opening, the
    // next 12 the close.
    settle();
    EXPECT_EQ(take(), Heard{"banner opening"});
    settle();
    EXPECT_EQ(take(), Heard{"banner closed"});
    EXPECT_FALSE(net->fullScreenShown());
}

TEST_F(AdSandboxBannerTest, AFullScreenAdStaysOverABannerThatAppearsUnderIt) {
    auto inter = net->createInterstitial("i");
    auto b = net->createBanner("b", AdSize::banner(), 1);
    inter->load(AdRequest{});
    settle();
    inter->show();
    b->load(AdRequest{});
    settle();
    // With no strip the card would win the hit below unopposed, so the strip has to exist first.
    ASSERT_NE(strip(*b), nullptr);
    // The banner's middle is under the card.
    EXPECT_EQ(overlay.hit(640, 25, 1280, 720)->id, SandboxAdNetwork::kCardItem);
    net->closeShownAd();
    EXPECT_EQ(overlay.hit(640, 25, 1280, 720)->id, strip(*b)->id);
}

}  // namespace pr::test
