// Registration of the test probe, as a game class would register itself.
#include "tests/engine/TestProbe.h"

#include "engine/ClassRegistry.h"
#include "engine/Log.h"

namespace pr::test {

// One count for the whole process: it keeps its value from one test to the next unless a test sets
// it back.
int TestProbe::shared = 0;

// Each run logs one line before the wait and one after it, so a countdown stopped while waiting
// leaves only its start line.
Routine TestProbe::countdown(float seconds) {
    debugLog("countdown start ", seconds);
    co_await waitSeconds(seconds);
    debugLog("countdown done ", seconds);
}

}  // namespace pr::test

using pr::test::TestProbe;
PR_REGISTER(TestProbe) {
    c.staticField("shared", &TestProbe::shared)
        .field("label", &TestProbe::label)
        .field("frames", &TestProbe::frames)
        .field("hits", &TestProbe::hits)
        .field("buddy", &TestProbe::buddy)
        .field("items", &TestProbe::items)
        .op("hit", &TestProbe::hit)
        .op("hitWith", &TestProbe::hitWith)
        .routine("countdown", &TestProbe::countdown);
}
