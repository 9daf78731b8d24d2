// Many units loaded, shown, closed, re-handled, destroyed and freed on the main thread while the sandbox thread
// raises their events: every handler's posted work is queued by the end of its frame start and runs exactly once,
// and no handler of a destroyed unit is ever called. Run under ThreadSanitizer by tools/test.sh.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "tests/engine/AdSandboxFixture.h"

namespace pr::test {

namespace {
// What the handlers of one unit share with the test: set on the main thread just before the unit goes.
struct Watch {
    std::atomic<bool> gone{false};
};
}  // namespace

class AdSandboxStressTest : public AdSandboxFixture {
protected:
    AdEvents counting(std::shared_ptr<Watch> watch) {
        auto hear = [this, watch] {
            raised.fetch_add(1, std::memory_order_relaxed);
            if (watch->gone.load()) lateCalls.fetch_add(1);
            const long id = nextPost.fetch_add(1);
            queue.post([this, id] { ++runs[id]; });
        };
        AdEvents e;
        e.loaded = hear;
        e.failedToLoad = [hear](const AdError&) { hear(); };
        e.opening = hear;
        e.userEarnedReward = hear;
        e.closed = hear;
        return e;
    }

    std::atomic<long> raised{0};
    std::atomic<long> nextPost{0};
    std::atomic<long> lateCalls{0};
    std::map<long, int> runs;
};

TEST_F(AdSandboxStressTest, EveryEventsWorkRunsOnceAndNoneComesFromAGoneUnit) {
    SandboxSettings s;
    s.latency = 0.0;
    start(s);
    struct Slot {
        std::shared_ptr<AdUnit> unit;
        std::shared_ptr<Watch> watch;
    };
    std::vector<Slot> slots(24);
    std::mt19937 random(7);
    auto fresh = [&](Slot& slot, int which) {
        if (slot.watch) slot.watch->gone = true;
        if (slot.unit) slot.unit->destroy();
        slot.watch = std::make_shared<Watch>();
        if (which == 0) slot.unit = net->createInterstitial("static");
        if (which == 1) slot.unit = net->createRewarded("rewarded");
        if (which == 2) slot.unit = net->createBanner("banner", AdSize::banner(), static_cast<int>(random() % 7));
        slot.unit->setEvents(counting(slot.watch));
    };
    for (std::size_t i = 0; i < slots.size(); ++i) fresh(slots[i], static_cast<int>(i % 3));

    for (int frame = 0; frame < 3000; ++frame) {
        for (int op = 0; op < 6; ++op) {
            Slot& slot = slots[random() % slots.size()];
            switch (random() % 10) {
                case 0:
                    fresh(slot, static_cast<int>(random() % 3));
                    break;
                case 1:
                    // Freed without destroy().
                    slot.watch->gone = true;
                    slot.unit.reset();
                    fresh(slot, static_cast<int>(random() % 3));
                    break;
                case 2:
                    slot.unit->setEvents(counting(slot.watch));
                    break;
                case 3:
                    net->settings().fill = random() % 4 != 0;
                    break;
                case 4:
                    slot.unit->show();
                    break;
                case 5:
                    net->closeShownAd();
                    break;
                case 6:
                    net->watchShownToEnd();
                    break;
                default:
                    slot.unit->load(AdRequest{});
                    break;
            }
        }
        const long before = raised.load();
        now += 1.0 / 60.0;
        net->tick(now);
        // Everything raised at this frame start is in the queue before it is drained.
        ASSERT_EQ(static_cast<long>(queue.pending()), raised.load() - before) << "frame " << frame;
        queue.drain();
    }
    EXPECT_GT(raised.load(), 5000);
    EXPECT_EQ(lateCalls.load(), 0);
    EXPECT_EQ(static_cast<long>(runs.size()), nextPost.load());
    for (const auto& [id, count] : runs) ASSERT_EQ(count, 1) << "posted work " << id;
}

}  // namespace pr::test
