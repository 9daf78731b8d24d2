// Routines handed over from other threads start at the next frame, on the main thread.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/engine/EngineFixture.h"
#include "tests/engine/TestProbe.h"

namespace pr::test {

namespace {
// The count tells the stages apart: 0 is not started, 1 is waiting in nextFrame, 2 is finished.
// Both references point into the calling test, so its locals must outlive the coroutine.
Routine countSteps(int& steps, std::thread::id& ranOn) {
    ranOn = std::this_thread::get_id();
    ++steps;
    co_await nextFrame();
    ++steps;
}
}  // namespace

class MainThreadRoutineTest : public EngineFixture {};

TEST_F(MainThreadRoutineTest, HandedOverRoutinesStartNextFrameOnTheMainThread) {
    Ref<Behaviour> owner(eng().world().createObject("Host")->addComponent<TestProbe>());
    int steps[4] = {};
    std::thread::id ranOn[4];
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            // The factory can run after the thread's own lambda has gone, so it takes its own copy
            // of t. Threads 1 and 3 pass the owner, 0 and 2 an empty Ref.
            eng().postRoutine([&, t] { return countSteps(steps[t], ranOn[t]); }, t % 2 ? owner : Ref<Behaviour>());
        });
    // After the joins all four posts are in and no frame has run, so the zeros below can be read
    // without a race.
    for (auto& th : threads) th.join();
    for (int s : steps) EXPECT_EQ(s, 0);
    frames(1);
    for (int t = 0; t < 4; ++t) {
        EXPECT_EQ(steps[t], 1);
        EXPECT_EQ(ranOn[t], std::this_thread::get_id());
    }
    frames(1);
    for (int s : steps) EXPECT_EQ(s, 2);
}

TEST_F(MainThreadRoutineTest, RoutineForADestroyedOwnerIsDropped) {
    auto* probe = eng().world().createObject("Host")->addComponent<TestProbe>();
    int steps = 0;
    std::thread::id ranOn;
    Ref<Behaviour> owner(probe);
    // The join puts the post before the destroy call.
    std::thread([&] { eng().postRoutine([&] { return countSteps(steps, ranOn); }, owner); }).join();
    eng().destroy(&probe->object());
    frames(1);  // destroyed at the end of the frame the routine starts in
    frames(1);
    // A routine that outlived its owner would have reached 2 in the second frame.
    EXPECT_EQ(steps, 1);
}

TEST_F(MainThreadRoutineTest, RoutineForAnOwnerGoneBeforeTheFrameNeverStarts) {
    Ref<Behaviour> owner(eng().world().createObject("Host")->addComponent<TestProbe>());
    int steps = 0;
    std::thread::id ranOn;
    eng().destroy(&owner->object());
    frames(1);
    std::thread([&] { eng().postRoutine([&] { return countSteps(steps, ranOn); }, owner); }).join();
    frames(2);
    EXPECT_EQ(steps, 0);
    // The refused routine must not stay behind in the list either.
    EXPECT_EQ(eng().routines().activeCount(), 0u);
}

}  // namespace pr::test
