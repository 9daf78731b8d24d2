// Timed routines: first step at once, waits on game or real time, and their end with the object.
#include <gtest/gtest.h>

#include <memory>

#include "engine/RoutineScheduler.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/TestProbe.h"

namespace pr::test {

namespace {
// Runs small coroutines on a probe component and reads their progress from the strings they
// append. Starting one runs it up to its first wait, and frames then resume it when the wait is
// over. With this routine the list holds one entry for the start plus one for each finished wait,
// so its size tells how far the routine got. The later tests cover how routines end, how handles
// go stale and what a waiting routine keeps alive.
Routine steps(std::vector<std::string>& out, RoutineWait::Kind kind, double seconds) {
    out.push_back("begin");
    for (int i = 0; i < 3; ++i) {
        if (kind == RoutineWait::Kind::GameSeconds) co_await waitSeconds(seconds);
        if (kind == RoutineWait::Kind::RealSeconds) co_await waitRealSeconds(seconds);
        if (kind == RoutineWait::Kind::Frame) co_await nextFrame();
        out.push_back("step" + std::to_string(i));
    }
}
}  // namespace

class RoutineTest : public EngineFixture {
protected:
    // Makes the host object on first use and hands out the same probe afterwards, so repeated
    // calls in a test act on one object.
    TestProbe* probe() {
        if (!probe_) {
            SceneObject* o = eng().world().createObject("Host");
            probe_ = o->addComponent<TestProbe>();
        }
        return probe_;
    }
    TestProbe* probe_ = nullptr;
    // Routines write here through a reference, so a list must outlive the last frame that can
    // resume its routine.
    std::vector<std::string> out;
};

TEST_F(RoutineTest, FirstStepRunsInsideStart) {
    probe()->startRoutine(steps(out, RoutineWait::Kind::Frame, 0));
    EXPECT_EQ(out, std::vector<std::string>{"begin"});
    frames(1);
    EXPECT_EQ(out.size(), 2u);
    frames(5);
    // Only two waits were left, so the size stops at 4 although five more frames ran.
    EXPECT_EQ(out.size(), 4u);
}

TEST_F(RoutineTest, GameTimeWaitStandsStillWhilePausedAndRealTimeWaitDoesNot) {
    std::vector<std::string> real;
    probe()->startRoutine(steps(out, RoutineWait::Kind::GameSeconds, 0.5));
    probe()->startRoutine(steps(real, RoutineWait::Kind::RealSeconds, 0.5));
    // 29 frames are about 0.483 s, so neither wait of 0.5 s is over yet.
    frames(29);
    EXPECT_EQ(out.size(), 1u);
    frames(1);  // 30 frames = 0.5 s exactly, with summed frame times
    EXPECT_EQ(out.size(), 2u);
    eng().time().setTimeScale(0);
    frames(120);
    EXPECT_EQ(out.size(), 2u);
    // 150 frames have passed, or 2.5 s of real time, which covers all three waits of 0.5 s.
    EXPECT_EQ(real.size(), 4u);
    eng().time().setTimeScale(1);
    // The second game wait got nothing from the paused frames, so it needs its full 30 frames now.
    frames(30);
    EXPECT_EQ(out.size(), 3u);
}

TEST_F(RoutineTest, HalfSpeedDoublesTheWait) {
    eng().time().setTimeScale(0.5);
    probe()->startRoutine(steps(out, RoutineWait::Kind::GameSeconds, 1.0));
    // 119 frames at half speed give about 0.992 s of game time; the 120th completes the second.
    frames(119);
    EXPECT_EQ(out.size(), 1u);
    frames(1);
    EXPECT_EQ(out.size(), 2u);
}

TEST_F(RoutineTest, RoutinesEndWhenObjectIsDeactivatedOrDestroyed) {
    RoutineHandle h = probe()->startRoutine(steps(out, RoutineWait::Kind::Frame, 0));
    EXPECT_TRUE(eng().routines().running(h));
    probe()->object().setActive(false);
    // Deactivation ends the routine at once, with no frame in between.
    EXPECT_FALSE(eng().routines().running(h));
    probe()->object().setActive(true);
    frames(3);
    // Activating the object again does not resume it: the list still holds only the first entry.
    EXPECT_EQ(out.size(), 1u);

    std::vector<std::string> second;
    h = probe()->startRoutine(steps(second, RoutineWait::Kind::Frame, 0));
    eng().destroy(&probe()->object());
    frames(1);
    EXPECT_FALSE(eng().routines().running(h));
    EXPECT_EQ(eng().routines().activeCount(), 0u);
}

TEST_F(RoutineTest, InactiveObjectCannotStartRoutines) {
    probe()->object().setActive(false);
    RoutineHandle h = probe()->startRoutine(steps(out, RoutineWait::Kind::Frame, 0));
    EXPECT_FALSE(h);
    // Not even the first entry is there: making the Routine value does not run its body, only a
    // successful start does.
    EXPECT_TRUE(out.empty());
}

TEST_F(RoutineTest, StopAllAndStaleHandles) {
    RoutineHandle a = probe()->startRoutine(steps(out, RoutineWait::Kind::Frame, 0));
    probe()->stopAllRoutines();
    EXPECT_FALSE(eng().routines().running(a));
    // The freed slot is reused; the old handle must not reach the new routine.
    std::vector<std::string> other;
    RoutineHandle b = probe()->startRoutine(steps(other, RoutineWait::Kind::Frame, 0));
    // With equal indexes, something else in the handle has to tell the old routine from the new
    // one.
    EXPECT_EQ(a.index, b.index);
    probe()->stopRoutine(a);
    EXPECT_TRUE(eng().routines().running(b));
    EXPECT_FALSE(RoutineHandle{});
}

TEST_F(RoutineTest, StartByNameWithArgumentAndUnknownName) {
    probe()->startRoutine("countdown", 0.25);
    EXPECT_EQ(logLines().back(), "countdown start 0.25");
    // 15 frames make the 0.25 s passed as the argument.
    frames(15);
    EXPECT_EQ(logLines().back(), "countdown done 0.25");
    RoutineHandle h = probe()->startRoutine("nosuch");
    EXPECT_FALSE(h);
    EXPECT_EQ(logLines().back(), "Routine 'nosuch' is not a routine of TestProbe");
}

namespace {
Routine stopsItself(TestProbe* self, std::vector<std::string>& out) {
    out.push_back("a");
    co_await nextFrame();
    // The routine is itself running when its object goes inactive, so it must be left to reach its
    // next wait before it is dropped.
    self->object().setActive(false);
    out.push_back("after deactivate");
    co_await nextFrame();
    out.push_back("never");
}
}  // namespace

TEST_F(RoutineTest, RoutineThatDeactivatesItsOwnObjectEndsAtItsNextWait) {
    probe()->startRoutine(stopsItself(probe(), out));
    // One frame would resume it; the extra ones would bring out the last entry if it were still
    // scheduled.
    frames(3);
    EXPECT_EQ(out, (std::vector<std::string>{"a", "after deactivate"}));
    EXPECT_EQ(eng().routines().activeCount(), 0u);
}

namespace {
Routine waitsOn(std::shared_ptr<bool> flag, std::vector<std::string>& out) {
    // The lambda copies the shared pointer, so the flag stays alive as long as the waiting routine
    // does.
    auto set = waitUntil([flag] { return *flag; });
    co_await set;
    out.push_back("set");
}
}  // namespace

TEST_F(RoutineTest, ConditionWaitsKeepWhatTheyCaptureAliveAndLetItGoWithTheRoutine) {
    auto flag = std::make_shared<bool>(false);
    probe()->startRoutine(waitsOn(flag, out));
    frames(2);
    EXPECT_TRUE(out.empty());
    *flag = true;
    frames(1);
    EXPECT_EQ(out, (std::vector<std::string>{"set"}));
    // Only the test's own pointer is left, so the finished routine has released its parameter and
    // its condition.
    EXPECT_EQ(flag.use_count(), 1);

    // Dropped while it waits, the routine gives back what its condition held, exactly once.
    *flag = false;
    probe()->startRoutine(waitsOn(flag, out));
    frames(1);
    // Checks only that the routine holds the flag, since the number of copies inside it does not
    // matter.
    EXPECT_GT(flag.use_count(), 1);
    probe()->stopAllRoutines();
    frames(1);
    EXPECT_EQ(flag.use_count(), 1);
}

}  // namespace pr::test
