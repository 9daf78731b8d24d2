// Tests for the main-thread queue: order, re-posting during a drain, posting from many threads, and shutdown.
#include "engine/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace pr {
namespace {

TEST(MainThreadQueueTest, DrainRunsInPostingOrderOnce) {
    MainThreadQueue q;
    std::vector<int> ran;
    for (int i = 0; i < 5; ++i) q.post([&ran, i] { ran.push_back(i); });
    EXPECT_EQ(q.pending(), 5u);
    q.drain();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(q.pending(), 0u);
    q.drain();
    EXPECT_EQ(ran.size(), 5u);
}

TEST(MainThreadQueueTest, WorkPostedDuringDrainWaitsForNextDrain) {
    MainThreadQueue q;
    std::vector<std::string> ran;
    q.post([&] {
        ran.push_back("first");
        q.post([&] { ran.push_back("reposted"); });
    });
    q.post([&] { ran.push_back("second"); });
    q.drain();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(q.pending(), 1u);
    q.drain();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "reposted"}));
}

// Actions touch plain ints: ThreadSanitizer would flag any action run off the draining thread.
TEST(MainThreadQueueTest, ConcurrentPostsAllRunInEachThreadsOrder) {
    constexpr int kThreads = 4, kPosts = 2000;
    MainThreadQueue q;
    std::vector<int> nextExpected(kThreads, 0);
    int outOfOrder = 0;
    std::atomic<int> finished{0};
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        posters.emplace_back([&, t] {
            for (int i = 0; i < kPosts; ++i) {
                q.post([&, t, i] { outOfOrder += nextExpected[t]++ != i; });
            }
            ++finished;
        });
    }
    while (finished < kThreads) q.drain();
    for (auto& p : posters) p.join();
    q.drain();
    EXPECT_EQ(outOfOrder, 0);
    EXPECT_EQ(nextExpected, std::vector<int>(kThreads, kPosts));
}

// The queue has no shutdown of its own: the engine stops draining it and then destroys it. Work handed over after
// the last drain is dropped: destroyed with the queue, never run.
TEST(MainThreadQueueTest, EveryHandOverRunsOnceInOrderAndNoneAfterShutdown) {
    constexpr int kProducers = 8, kPosts = 100000, kLate = 100;
    std::vector<int> nextExpected(kProducers, 0);
    int outOfOrder = 0, ranLate = 0;
    const auto lateToken = std::make_shared<int>(0);
    auto q = std::make_unique<MainThreadQueue>();
    std::atomic<int> finished{0};
    std::latch shutDown(1);
    std::vector<std::thread> producers;
    for (int t = 0; t < kProducers; ++t) {
        producers.emplace_back([&, t] {
            for (int i = 0; i < kPosts; ++i)
                q->post([&nextExpected, &outOfOrder, t, i] { outOfOrder += nextExpected[t]++ != i; });
            ++finished;
            shutDown.wait();
            for (int i = 0; i < kLate; ++i) q->post([&ranLate, lateToken] { ++ranLate; });
        });
    }
    while (finished < kProducers) q->drain();
    q->drain();
    // The last drain: from here on nothing handed over runs.
    shutDown.count_down();
    for (auto& p : producers) p.join();
    EXPECT_EQ(outOfOrder, 0);
    EXPECT_EQ(nextExpected, std::vector<int>(kProducers, kPosts));
    EXPECT_EQ(q->pending(), std::size_t{kProducers * kLate});
    EXPECT_EQ(lateToken.use_count(), 1 + kProducers * kLate);
    q.reset();
    EXPECT_EQ(ranLate, 0);
    EXPECT_EQ(lateToken.use_count(), 1);
}

}  // namespace
}  // namespace pr
