// Posting the analytics file to a collector through the scripted responder: batches leave only once taken, back-off
// after failures, lines kept across restarts and events sent while a batch is out.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/engine/AnalyticsRig.h"
#include "tests/engine/EngineFixture.h"

namespace pr::test {
namespace {

namespace fs = std::filesystem;

// Drives the analytics service against a scripted collector on a clock moved by hand, and checks
// what is posted, kept and retried. A test sends events, names the collector and steps frames; the
// responder's count shows how many posts went out, while the unsent count and the file's lines
// show what is still owed. What the responder is told about the address decides the outcome: an
// answer after a delay, an error status or no answer. File contents are compared by event name,
// and a line that is not JSON throws and so fails the test. The last test repeats the round trip
// through a whole engine.
std::vector<std::string> namesIn(const AnalyticsRig& rig) {
    std::vector<std::string> names;
    for (const auto& l : rig.lines()) names.push_back(nlohmann::json::parse(l)["name"].get<std::string>());
    return names;
}

// Names run from e0 to e(n-1), so the first name left in the file tells how many events have gone.
void sendMany(AnalyticsRig& rig, int n) {
    for (int i = 0; i < n; ++i) rig.send("e" + std::to_string(i), {{"i", std::to_string(i)}});
}

TEST(AnalyticsCollectorTest, BatchesLeaveTheFileOnlyOnceTheCollectorAnswered2xx) {
    AnalyticsRig rig;
    // The answer takes 0.5 s. The post made at 0.1 s is therefore still out at 0.4 s and answered
    // by 0.7 s, which is where the checks below sit.
    rig.responder().serve(AnalyticsRig::kCollector, "", 0.5);
    sendMany(rig, 250);
    rig.service->setCollector(AnalyticsRig::kCollector);
    rig.step(0.1);
    EXPECT_EQ(rig.responder().received(), 1u);
    rig.stepFor(0.3);
    // Still out: nothing leaves before the answer, and one batch at a time.
    EXPECT_EQ(rig.responder().received(), 1u);
    EXPECT_EQ(rig.service->unsent(), 250u);
    EXPECT_EQ(rig.lines().size(), 250u);
    rig.stepFor(0.3);
    // One answer removes 100 events, so 250 leave as 100, 100 and 50 in three posts, and e100 is
    // first in line after the first of them.
    EXPECT_EQ(rig.service->unsent(), 150u);
    EXPECT_EQ(namesIn(rig).front(), "e100");
    rig.stepFor(2.0);
    EXPECT_EQ(rig.responder().received(), 3u);
    EXPECT_EQ(rig.service->unsent(), 0u);
    EXPECT_TRUE(rig.lines().empty());
    // Sending everything empties the file but does not delete it.
    EXPECT_TRUE(fs::exists(rig.file()));
    // With nothing left to send, more frames must not cause empty posts.
    rig.stepFor(5.0);
    EXPECT_EQ(rig.responder().received(), 3u);
}

TEST(AnalyticsCollectorTest, AFailedPostKeepsTheBatchAndIsLoggedOnce) {
    struct Case {
        const char* what;
        void (*answer)(ScriptedResponder&);
    };
    // The offline case scripts nothing, since the rig's web service starts offline. The timed out
    // case answers after 1000 s, far beyond the 200 s run, so a second post there proves that the
    // service gives up on an unanswered one.
    const Case cases[] = {
        {"server error", [](ScriptedResponder& r) { r.status(AnalyticsRig::kCollector, 500); }},
        {"refused", [](ScriptedResponder& r) { r.status(AnalyticsRig::kCollector, 404); }},
        {"offline", [](ScriptedResponder&) {}},
        {"timed out", [](ScriptedResponder& r) { r.serve(AnalyticsRig::kCollector, "", 1000.0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnalyticsRig rig;
        c.answer(rig.responder());
        sendMany(rig, 120);
        rig.service->setCollector(AnalyticsRig::kCollector);
        rig.stepFor(200.0, 0.5);
        EXPECT_GE(rig.responder().received(), 2u);
        EXPECT_EQ(rig.service->unsent(), 120u);
        EXPECT_EQ(rig.lines().size(), 120u);
        EXPECT_EQ(rig.logCount("Analytics events could not be posted"), 1);
        // Once the collector takes them, everything goes.
        rig.responder().serve(AnalyticsRig::kCollector, "", 0.0);
        // Longer than the 300 s ceiling on the back-off, so whatever wait is running ends within
        // it. The 120 events need two batches.
        rig.stepFor(310.0, 0.5);
        EXPECT_EQ(rig.service->unsent(), 0u);
        EXPECT_TRUE(rig.lines().empty());
    }
}

TEST(AnalyticsCollectorTest, RetriesBackOffDoublingFromOneSecondUpToFiveMinutes) {
    AnalyticsRig rig;
    rig.responder().status(AnalyticsRig::kCollector, 500);
    rig.send("e");
    rig.service->setCollector(AnalyticsRig::kCollector);
    // A quarter second is exact in binary, so adding it up thousands of times brings no rounding
    // drift into the gaps.
    const double frame = 0.25;
    std::vector<double> posts;
    std::size_t seen = 0;
    // The waits listed below add up to 1411 s, plus at most half a second each for frames, so 2500
    // s leaves room for all of them.
    while (rig.now < 2500.0) {
        rig.step(frame);
        if (rig.responder().received() != seen) {
            seen = rig.responder().received();
            posts.push_back(rig.now);
        }
    }
    // Doubling 256 would give 512, so the ceiling of 300 takes over from there. Twelve gaps need
    // thirteen posts.
    const std::vector<double> waits = {1, 2, 4, 8, 16, 32, 64, 128, 256, 300, 300, 300};
    ASSERT_GE(posts.size(), waits.size() + 1);
    for (std::size_t i = 0; i < waits.size(); ++i) {
        // The answer comes a frame after the post, and the wait then ends on a frame.
        const double gap = posts[i + 1] - posts[i];
        // For the first wait of 1 s the gap must lie between 1.25 and 1.5 s.
        EXPECT_GE(gap, waits[i] + frame - 1e-9) << i;
        EXPECT_LE(gap, waits[i] + 2 * frame + 1e-9) << i;
    }
}

TEST(AnalyticsCollectorTest, UnsentLinesStayOnDiskAndALaterRunSendsThem) {
    AnalyticsRig rig;
    rig.service->setCollector(AnalyticsRig::kCollector);
    sendMany(rig, 5);
    rig.stepFor(10.0);
    EXPECT_EQ(rig.service->unsent(), 5u);
    rig.restart();
    EXPECT_EQ(rig.service->unsent(), 5u);
    // The sent count starts again with each service, while the unsent count is rebuilt from the
    // file.
    EXPECT_EQ(rig.service->sentCount(), 0u);
    // The restart replaced both services, so the answer and the collector have to be set again on
    // the new ones.
    rig.responder().serve(AnalyticsRig::kCollector, "", 0.0);
    rig.service->setCollector(AnalyticsRig::kCollector);
    rig.stepFor(1.0);
    EXPECT_EQ(rig.responder().received(), 1u);
    EXPECT_EQ(rig.service->unsent(), 0u);
    EXPECT_TRUE(rig.lines().empty());
}

TEST(AnalyticsCollectorTest, EventsSentWhileABatchIsOutStayForTheNextOne) {
    AnalyticsRig rig;
    rig.responder().serve(AnalyticsRig::kCollector, "", 2.0);
    rig.service->setCollector(AnalyticsRig::kCollector);
    sendMany(rig, 3);
    rig.step(0.1);
    // The rest of the test means something only if the first three events are already on their
    // way.
    ASSERT_EQ(rig.responder().received(), 1u);
    rig.send("late1");
    rig.stepFor(1.0);
    rig.send("late2");
    rig.stepFor(1.5);
    // The answer due at about 2.1 s removes just the three events that were posted. The two sent
    // at 0.1 s and 1.1 s remain and are already out in the second post.
    EXPECT_EQ(namesIn(rig), (std::vector<std::string>{"late1", "late2"}));
    EXPECT_EQ(rig.responder().received(), 2u);
    rig.stepFor(2.5);
    EXPECT_TRUE(rig.lines().empty());
}

TEST(AnalyticsCollectorTest, WithoutACollectorNothingIsPosted) {
    AnalyticsRig rig;
    // Being online rules out a missing connection as the reason that nothing is posted.
    rig.responder().setOnline(true);
    sendMany(rig, 10);
    rig.stepFor(30.0);
    EXPECT_EQ(rig.responder().received(), 0u);
    EXPECT_EQ(rig.lines().size(), 10u);
}

TEST(AnalyticsCollectorTest, WithoutADataFolderTheMemoryOutboxIsPosted) {
    AnalyticsRig rig(false);
    rig.responder().serve(AnalyticsRig::kCollector, "", 0.0);
    rig.service->setCollector(AnalyticsRig::kCollector);
    sendMany(rig, 150);
    rig.stepFor(1.0);
    EXPECT_EQ(rig.responder().received(), 2u);
    EXPECT_EQ(rig.service->unsent(), 0u);
    EXPECT_FALSE(fs::exists(rig.file()));
}

TEST(AnalyticsCollectorTest, TheEngineHandsItsCollectorToTheServiceAndTicksIt) {
    // Used only for its temporary folder. It is declared before the engine, so it is destroyed
    // after it and the folder is removed last.
    AnalyticsRig folder;
    Log::setEchoStderr(false);
    EngineOptions o;
    o.assetRoot = coreAssets();
    o.dataDir = folder.dir / "engine";
    o.analyticsCollector = AnalyticsRig::kCollector;
    Engine eng(o);
    eng.web().responder().serve(AnalyticsRig::kCollector, "", 0.0);
    eng.analytics().send("boot", {{"v", "1"}}, eng.time().realTime());
    EXPECT_EQ(eng.analytics().file(), *o.dataDir / "analytics.jsonl");
    EXPECT_EQ(eng.analytics().unsent(), 1u);
    // The post and its answer fall on different frames, so a single step would not be enough.
    for (int i = 0; i < 3; ++i) eng.stepFixed();
    EXPECT_EQ(eng.web().responder().received(), 1u);
    EXPECT_EQ(eng.analytics().unsent(), 0u);
}

}  // namespace
}  // namespace pr::test
