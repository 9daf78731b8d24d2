// Tests for the main-thread queue: order, re-posting during a drain, and posting from many threads.
#include "engine/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <atomic>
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

}  // namespace
}  // namespace pr
