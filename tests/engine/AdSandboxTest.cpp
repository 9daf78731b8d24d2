// The sandbox ad network's events: the start-up map, fill, showing and closing, rewards, counters, and units that
// are destroyed, freed or outlive the network.
#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "tests/engine/AdSandboxFixture.h"

namespace pr::test {

// Calls the network and its units on the main thread, steps time with frames() or settle(), and
// compares the events heard with the expected list in order. State such as isLoaded() or
// fullScreenShown() after a show or close is checked at once, while events are checked a latency
// later. The network raises events on a thread of its own, so handlers post their results to the
// queue and the main thread reads them after a drain. take() empties the list, so each check
// covers just what came since the one before.
class AdSandboxTest : public AdSandboxFixture {};

TEST_F(AdSandboxTest, StartUpComesWithTheMapInOrderOnTheSandboxThreadAfterTheLatency) {
    SandboxSettings s;
    s.adapters = {{"Beta", AdapterState::Ready}, {"Alpha", AdapterState::NotReady}, {"Gamma", AdapterState::Ready}};
    s.latency = 0.5;
    start(s);
    std::optional<AdapterStatusMap> got;
    std::thread::id raisedOn;
    // Runs on the sandbox thread. raisedOn is written before the post and read once got is set, so
    // the queue orders the two; the map is copied into the posted work because the reference may
    // not last until the drain.
    net->initialize([&](const AdapterStatusMap& map) {
        raisedOn = std::this_thread::get_id();
        queue.post([&got, map] { got = map; });
    });
    // The map is the one asked for at the call.
    net->settings().adapters.clear();
    // Counted at the call, not when the answer comes.
    EXPECT_EQ(net->initializations(), 1u);
    // 29 frames are about 0.483 s, short of the 0.5 s latency; the 30th reaches it.
    frames(29);
    EXPECT_FALSE(got);
    EXPECT_FALSE(net->threadRunning()) << "the thread starts with the first event";
    frames(1);
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, s.adapters);
    EXPECT_NE(raisedOn, std::this_thread::get_id());
    EXPECT_TRUE(net->threadRunning());
    frames(60);
    EXPECT_EQ(net->initializations(), 1u);
}

TEST_F(AdSandboxTest, ALoadAnswersAfterTheLatencyAsTheFillSettingSays) {
    const struct {
        bool fill;
        const char* want;
    } cases[] = {{true, "u loaded"}, {false, "u failedToLoad No fill"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.want);
        SandboxSettings s;
        s.fill = c.fill;
        start(s);
        std::optional<AdError> error;
        std::shared_ptr<AdUnit> units[] = {net->createInterstitial("i"), net->createRewarded("r"),
                                           net->createBanner("b", AdSize::banner(), 1)};
        for (auto& u : units) {
            u->setEvents(listen("u"));
            u->load(AdRequest{});
        }
        AdEvents keep = listen("u");
        // The capture copies the old handler before the assignment replaces it, so hear(e) calls
        // the one from listen() and not itself. error lives for one pass, and the posted work that
        // refers to it is drained by frames() within that pass.
        keep.failedToLoad = [this, &error, hear = keep.failedToLoad](const AdError& e) {
            hear(e);
            queue.post([&error, e] { error = e; });
        };
        // Set after the load was asked for, yet it hears the answer: the handlers in place at
        // delivery are the ones called.
        units[0]->setEvents(keep);
        frames(11);
        EXPECT_EQ(take(), Heard{});
        frames(1);
        // One equal line for each of the three units, so the order among them is not tested here.
        EXPECT_EQ(take(), Heard(3, c.want));
        for (auto& u : units) EXPECT_EQ(u->isLoaded(), c.fill);
        EXPECT_EQ(error.has_value(), !c.fill);
        if (error) {
            EXPECT_EQ(error->message, "No fill");
            for (const std::string* text : {&error->fullText, &error->responseInfo}) {
                EXPECT_FALSE(text->empty());
                EXPECT_EQ(text->find('\n'), std::string::npos) << *text;
            }
        }
    }
    // Covers both passes, as start() does not reset the count.
    EXPECT_EQ(raisedOnMainThread, 0);
}

TEST_F(AdSandboxTest, AShownAdIsUpUntilClosedAndOnlyOneIsUpAtATime) {
    auto first = net->createInterstitial("static");
    auto second = net->createInterstitial("static");
    first->setEvents(listen("first"));
    second->setEvents(listen("second"));
    first->show();
    EXPECT_FALSE(net->fullScreenShown()) << "nothing to show before a load";
    first->load(AdRequest{});
    second->load(AdRequest{});
    settle();
    EXPECT_EQ(take(), (Heard{"first loaded", "second loaded"}));

    first->show();
    EXPECT_TRUE(net->fullScreenShown());
    EXPECT_EQ(net->shownKind(), AdUnitKind::Interstitial);
    EXPECT_FALSE(first->isLoaded()) << "the shown ad has left the unit";
    EXPECT_TRUE(hasItem(SandboxAdNetwork::kCardItem));
    // Ignored, not put off: the second unit keeps its ad for the show at the end of this test, and
    // no event of its own turns up in the checks between.
    second->show();
    EXPECT_TRUE(second->isLoaded()) << "a show while another ad is up does nothing";
    frames(11);
    EXPECT_EQ(take(), Heard{});
    frames(1);
    EXPECT_EQ(take(), Heard{"first opening"});

    EXPECT_FALSE(net->watchShownToEnd()) << "an interstitial has no reward";
    EXPECT_TRUE(net->closeShownAd());
    EXPECT_FALSE(net->fullScreenShown());
    // The card leaves the overlay with the close itself, while the closed event takes another
    // settle().
    EXPECT_FALSE(hasItem(SandboxAdNetwork::kCardItem));
    EXPECT_FALSE(net->closeShownAd());
    settle();
    EXPECT_EQ(take(), Heard{"first closed"});
    // One load pays for one show, so the first unit would need a new load.
    first->show();
    EXPECT_FALSE(net->fullScreenShown()) << "the ad was used up";
    second->show();
    EXPECT_TRUE(net->fullScreenShown());
}

TEST_F(AdSandboxTest, ARewardIsGrantedOnlyWhenTheAdIsWatchedToTheEnd) {
    const struct {
        bool watched;
        Heard want;
    } cases[] = {
        {true, {"r opening", "r reward", "r closed"}},
        {false, {"r opening", "r closed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.watched);
        start({});
        auto r = net->createRewarded("rewarded");
        r->setEvents(listen("r"));
        r->load(AdRequest{});
        settle();
        EXPECT_EQ(take(), Heard{"r loaded"});
        EXPECT_FALSE(net->watchShownToEnd()) << "nothing is up";
        r->show();
        EXPECT_EQ(net->shownKind(), AdUnitKind::Rewarded);
        settle();
        // Headless, the view never ends by itself.
        frames(60 * 20);
        EXPECT_FALSE(net->shownRewardGranted());
        if (c.watched) {
            EXPECT_TRUE(net->watchShownToEnd());
            // The result says that the reward stands, not that this call granted it: two calls
            // still give a single reward event in the expected list.
            EXPECT_TRUE(net->watchShownToEnd()) << "granted once, still up";
            EXPECT_TRUE(net->shownRewardGranted());
            EXPECT_TRUE(net->fullScreenShown()) << "up until closed";
        }
        EXPECT_TRUE(net->closeShownAd());
        settle();
        EXPECT_EQ(take(), c.want);
    }
}

TEST_F(AdSandboxTest, RequestsAreCountedPerUnitPerKindAndInAll) {
    // The game's two interstitials may share their unit identifier; the serial tells them apart.
    auto still = net->createInterstitial("same-id");
    auto video = net->createInterstitial("same-id");
    auto rewarded = net->createRewarded("rewarded");
    auto banner = net->createBanner("banner", AdSize::banner(), 1);
    EXPECT_NE(still->serial(), video->serial());
    // No frame runs before the counts are read, so a request counts when it is made, whatever its
    // answer. The interstitials make 3 + 1 = 4, and 4 + 2 + 1 = 7 in all.
    for (int i = 0; i < 3; ++i) still->load(AdRequest{});
    video->load(AdRequest{});
    rewarded->load(AdRequest{});
    rewarded->load(AdRequest{});
    banner->load(AdRequest{});
    // A null handler is accepted, and the start-up counts as an initialization, not as a request.
    net->initialize(nullptr);
    EXPECT_EQ(net->requestsOf(still->serial()), 3u);
    EXPECT_EQ(net->requestsOf(video->serial()), 1u);
    EXPECT_EQ(net->requestsOf(rewarded->serial()), 2u);
    EXPECT_EQ(net->requestsOf(AdUnitKind::Interstitial), 4u);
    EXPECT_EQ(net->requestsOf(AdUnitKind::Rewarded), 2u);
    EXPECT_EQ(net->requestsOf(AdUnitKind::Banner), 1u);
    EXPECT_EQ(net->requests(), 7u);
    EXPECT_EQ(net->initializations(), 1u);
    // A serial that no unit has gives zero.
    EXPECT_EQ(net->requestsOf(9999999u), 0u);
    // A load in flight is answered once per request.
    still->setEvents(listen("still"));
    settle();
    EXPECT_EQ(take(), (Heard{"still loaded", "still loaded", "still loaded"}));
    video->destroy();
    video->load(AdRequest{});
    EXPECT_EQ(net->requestsOf(video->serial()), 1u) << "a destroyed unit asks for nothing";
}

TEST_F(AdSandboxTest, DestroyedAndFreedUnitsRaiseNothingMore) {
    auto destroyed = net->createInterstitial("a");
    auto freed = net->createRewarded("b");
    auto shown = net->createInterstitial("c");
    // The loop goes over pointers to the shared pointers, so it leaves no extra owner behind and
    // freed.reset() below really frees its unit.
    for (auto* u : {&destroyed, &freed, &shown}) {
        (*u)->setEvents(listen("unit"));
        (*u)->load(AdRequest{});
    }
    // Both go while their loads are in flight, so of three loads just the third is heard.
    destroyed->destroy();
    freed.reset();
    settle();
    EXPECT_EQ(take(), Heard{"unit loaded"});
    EXPECT_FALSE(destroyed->isLoaded());

    shown->show();
    // Destroyed before the opening was due, so that event is dropped along with the ad.
    shown->destroy();
    EXPECT_FALSE(net->fullScreenShown()) << "its ad went with it";
    EXPECT_FALSE(hasItem(SandboxAdNetwork::kCardItem));
    // A destroyed unit takes these calls without effect: the check below would catch a line from
    // the old handlers or the new ones.
    shown->setEvents(listen("again"));
    shown->load(AdRequest{});
    shown->show();
    settle();
    EXPECT_EQ(take(), Heard{}) << "neither opening nor closed";
}

TEST_F(AdSandboxTest, UnitsMayOutliveTheNetwork) {
    auto inter = net->createInterstitial("i");
    auto rewarded = net->createRewarded("r");
    auto banner = net->createBanner("b", AdSize::banner(), 0);
    for (auto* u : {&inter, &rewarded}) (*u)->setEvents(listen("unit"));
    inter->load(AdRequest{});
    banner->load(AdRequest{});
    settle();
    EXPECT_EQ(take(), Heard{"unit loaded"});
    // Leaves an opening and a load in flight when the network goes; neither may be heard
    // afterwards.
    inter->show();
    rewarded->load(AdRequest{});
    // The card and the banner's strip are up, so finding the overlay empty after the reset means
    // they were removed.
    EXPECT_FALSE(overlay.items().empty());
    net.reset();
    EXPECT_TRUE(overlay.items().empty()) << "the network took its drawings with it";
    // Every call is still safe, and does nothing.
    inter->load(AdRequest{});
    inter->show();
    rewarded->show();
    banner->hide();
    banner->show();
    banner->setPosition(3);
    EXPECT_FALSE(banner->visible());
    // The size is still answered without the network.
    EXPECT_GT(banner->widthInPixels(), 0.0f);
    rewarded->setEvents(listen("late"));
    inter->destroy();
    // Drains the queue directly, because frames() would tick the network that was just reset to
    // null.
    queue.drain();
    EXPECT_EQ(take(), Heard{});
    EXPECT_TRUE(overlay.items().empty());
}

}  // namespace pr::test
