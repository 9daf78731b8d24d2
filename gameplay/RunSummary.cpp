// Watches the run from the play scene so the summary can say what it earned and how it ended.
#include "gameplay/RunSummary.h"

#include <algorithm>

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "engine/RunHooks.h"
#include "engine/SceneObject.h"
#include "gameplay/collisioncheck.h"
#include "gameplay/exitcardetect.h"
#include "gameplay/ui.h"

namespace pr {

Ref<RunSummary> RunSummary::current;
int RunSummary::runs = 0;
int RunSummary::bestScore = 0;
int RunSummary::earlierCoins = 0;
int RunSummary::strikeFails = 0;
int RunSummary::passFails = 0;

namespace {
const char* const kStrike = "forbidden strike";
const char* const kPassed = "five targets passed";

bool shown(const Ref<SceneObject>& obj) {
    return obj && obj->activeSelf();
}

// Coins with their sign, "+20" or "-5".
std::string signedCoins(int n) {
    return (n < 0 ? "" : "+") + std::to_string(n);
}

int balance() {
    return Engine::get().store().getInt("balance", 0);
}

// Set once, before main, so every headless run of this build reports the play.
[[maybe_unused]] const bool kSummaryHooked = [] {
    RunHooks::setSummary([](Engine& e) { return RunSummary::text(e); });
    RunHooks::setRunOver([](Engine&) {
        const ui* hud = ui::_instance.get();
        return RunSummary::current && hud && shown(hud->failpanel);
    });
    return true;
}();
}  // namespace

void RunSummary::onCreate() {
    startBalance = balance();
    ++runs;
    current = this;
}

void RunSummary::onFrame() {
    bestScore = std::max(bestScore, collisioncheck::score);
    if (!cause.empty()) return;
    // A forbidden strike shows the broken pendulum at once; the fail panel follows 2.5 s later.
    const collisioncheck* handler = collisioncheck::inst_collisioncheck.get();
    if (handler && shown(handler->pendulum))
        cause = kStrike;
    else if (exitcardetect::carpass >= ui::kPassLimit)
        cause = kPassed;
}

void RunSummary::onDestroy() {
    earlierCoins += coinsEarned();
    if (cause == kStrike) ++strikeFails;
    if (cause == kPassed) ++passFails;
}

int RunSummary::coinsEarned() const {
    return balance() - startBalance;
}

std::string RunSummary::ending() const {
    const ui* hud = ui::_instance.get();
    const bool failed = hud && shown(hud->failpanel);
    if (failed) return "failed: " + (cause.empty() ? std::string("unknown cause") : cause);
    if (!cause.empty()) return "failing: " + cause;
    if (hud && shown(hud->pausepanel)) return "paused";
    return "still playing";
}

std::string RunSummary::text(Engine&) {
    const RunSummary* run = current.get();
    if (!run) return "no play run";
    std::string s = "score " + std::to_string(collisioncheck::score) + ", coins " + signedCoins(run->coinsEarned()) +
                    ", targets passed " + std::to_string(exitcardetect::carpass) + ", " + run->ending();
    if (runs > 1) {
        s += " (run " + std::to_string(runs) + " of the session; " + std::to_string(strikeFails + passFails) +
             " failed before: " + kStrike + " " + std::to_string(strikeFails) + ", " + kPassed + " " +
             std::to_string(passFails) + "; best score " + std::to_string(bestScore) + ", coins " +
             signedCoins(earlierCoins + run->coinsEarned()) + " in all)";
    }
    return s;
}

PR_REGISTER(RunSummary) {
    c.field("startBalance", &RunSummary::startBalance)
        .field("cause", &RunSummary::cause)
        .staticField("current", &RunSummary::current)
        .staticField("runs", &RunSummary::runs)
        .staticField("bestScore", &RunSummary::bestScore)
        .staticField("earlierCoins", &RunSummary::earlierCoins)
        .staticField("strikeFails", &RunSummary::strikeFails)
        .staticField("passFails", &RunSummary::passFails);
}

}  // namespace pr
