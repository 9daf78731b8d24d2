// Watches the run from the play scene so the summary can say what it earned and how it ended.
#include "gameplay/RunSummary.h"

#include <algorithm>
#include <limits>

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "engine/RunHooks.h"
#include "engine/SceneObject.h"
#include "gameplay/collisioncheck.h"
#include "gameplay/ui.h"
#include "state/CoinBalance.h"
#include "state/RunState.h"
#include "state/SaturatedSum.h"

namespace pr {

namespace {
const char* const kStrike = "forbidden strike";
const char* const kPassed = "five targets passed";

// What the run itself recorded as the cause of its fail; empty while none.
std::string recordedCause(const RunState& run) {
    if (run.failCause == FailCause::targetsPassed) return kPassed;
    if (run.failCause == FailCause::forbiddenHit) return kStrike;
    return "";
}

bool shown(const Ref<SceneObject>& obj) {
    return obj && obj->activeSelf();
}

// Coins with their sign, "+20" or "-5".
std::string signedCoins(int n) {
    return (n < 0 ? "" : "+") + std::to_string(n);
}

int balance() {
    return CoinBalance::read(Engine::get().store());
}

// Set once, before main, so every headless run of this build reports the play.
[[maybe_unused]] const bool kSummaryHooked = [] {
    RunHooks::setSummary([](Engine& e) { return RunSummary::text(e); });
    RunHooks::setRunOver([](Engine&) {
        const ui* hud = ui::instance();
        return RunSummary::tally().current && hud && shown(hud->failpanel);
    });
    return true;
}();
}  // namespace

RunSummary::Tally& RunSummary::tally() {
    return Engine::get().slot<Tally>();
}

void RunSummary::onCreate() {
    startBalance = balance();
    Tally& t = tally();
    ++t.runs;
    t.current = this;
}

void RunSummary::onFrame() {
    const RunState& run = RunState::current();
    Tally& t = tally();
    t.bestScore = std::max(t.bestScore, run.score);
    if (!cause.empty()) return;
    // The run's own record of its fail comes first: the panel may come up in the frame of the fifth pass.
    cause = recordedCause(run);
    if (!cause.empty()) return;
    // A forbidden strike shows the broken pendulum at once; the fail panel follows 2.5 s later.
    const collisioncheck* handler = collisioncheck::instance();
    if (handler && shown(handler->pendulum))
        cause = kStrike;
    else if (run.carpass >= ui::kPassLimit)
        cause = kPassed;
}

void RunSummary::onDestroy() {
    Tally& t = tally();
    t.earlierCoins = SaturatedSum::of(t.earlierCoins, coinsEarned());
    if (cause == kStrike) ++t.strikeFails;
    if (cause == kPassed) ++t.passFails;
}

int RunSummary::coinsEarned() const {
    // A balance stored far out of range must not overflow the difference.
    const long long earned = static_cast<long long>(balance()) - startBalance;
    return static_cast<int>(
        std::clamp<long long>(earned, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::string RunSummary::ending() const {
    const ui* hud = ui::instance();
    const bool failed = hud && shown(hud->failpanel);
    const std::string why = cause.empty() ? recordedCause(RunState::current()) : cause;
    if (failed) return "failed: " + (why.empty() ? std::string("unknown cause") : why);
    if (!why.empty()) return "failing: " + why;
    if (hud && shown(hud->pausepanel)) return "paused";
    return "still playing";
}

std::string RunSummary::text(Engine&) {
    const Tally& t = tally();
    const RunSummary* run = t.current.get();
    if (!run) return "no play run";
    const RunState& state = RunState::current();
    std::string s = "score " + std::to_string(state.score) + ", coins " + signedCoins(run->coinsEarned()) +
                    ", targets passed " + std::to_string(state.carpass) + ", " + run->ending();
    if (t.runs > 1) {
        s += " (run " + std::to_string(t.runs) + " of the session; " + std::to_string(t.strikeFails + t.passFails) +
             " failed before: " + kStrike + " " + std::to_string(t.strikeFails) + ", " + kPassed + " " +
             std::to_string(t.passFails) + "; best score " + std::to_string(t.bestScore) + ", coins " +
             signedCoins(t.earlierCoins + run->coinsEarned()) + " in all)";
    }
    return s;
}

PR_REGISTER(RunSummary) {
    c.field("startBalance", &RunSummary::startBalance)
        .field("cause", &RunSummary::cause)
        .staticField("current", []() -> Ref<RunSummary>& { return RunSummary::tally().current; })
        .staticField("runs", []() -> int& { return RunSummary::tally().runs; })
        .staticField("bestScore", []() -> int& { return RunSummary::tally().bestScore; })
        .staticField("earlierCoins", []() -> int& { return RunSummary::tally().earlierCoins; })
        .staticField("strikeFails", []() -> int& { return RunSummary::tally().strikeFails; })
        .staticField("passFails", []() -> int& { return RunSummary::tally().passFails; });
}

}  // namespace pr
