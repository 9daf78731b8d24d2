// The play scene's runs are the ones that count for the best: it is raised when the HUD fails the run.
#include "gameplay/FailReport.h"

#include <algorithm>
#include <string>

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/ShowObject.h"
#include "gameplay/RunSummary.h"
#include "gameplay/ui.h"
#include "state/BestScore.h"
#include "state/CoinBalance.h"
#include "state/FailWords.h"
#include "state/RunState.h"
#include "state/UnlockPrices.h"

namespace pr {

namespace {

// A panel may leave out labels: an unset one is skipped here, so report() needs no check of its
// own.
void put(const Ref<Text>& t, const std::string& s) {
    if (t) t->text = s;
}

}  // namespace

// Only connects. The panel stays as the scene made it until runFailed fires or report() is called
// directly.
void FailReport::onCreate() {
    onFail_ = RunState::current().runFailed.connect([this] { report(); });
}

void FailReport::report() {
    if (reported) return;
    // Set before the work below, so a second call, by signal or direct, changes neither the panel
    // nor the store.
    reported = true;
    const RunState& run = RunState::current();
    SettingsStore& store = Engine::get().store();

    // A run that fails has a cause; one without (a test's direct call) reads as the crash it most likely was.
    const FailCause cause = run.failCause == FailCause::none ? FailCause::forbiddenHit : run.failCause;
    const std::string head = FailWords::title(cause);
    const std::string why = FailWords::reason(cause, ui::kPassLimit);
    // Each shadow is a separate text and must get the same string as its label, or the two drift
    // apart.
    put(title, head);
    put(titleShadow, head);
    put(reason, why);
    put(reasonShadow, why);

    // The raise comes before the read, so the best shown already counts this run: a score of 150
    // against a stored 120 shows 150.
    newBest = BestScore::raise(store, run.score);
    best = BestScore::read(store);
    show(newBestBanner, newBest);
    put(scoreValue, std::to_string(run.score));
    put(bestValue, std::to_string(best));

    const RunSummary* summary = RunSummary::tally().current.get();
    // With no current summary the label reads "+0".
    put(coinsValue, "+" + std::to_string(summary ? summary->coinsEarned() : 0));
    const int balance = CoinBalance::read(store);
    put(balanceValue, std::to_string(balance));

    const int next = UnlockPrices::nextLocked(balance);
    // A negative index means nothing is left to unlock. Returning here keeps it from reaching the
    // price and name tables below.
    if (next < 0) {
        put(unlockName, "Every pendulum is yours");
        put(unlockValue, std::to_string(balance) + " coins");
        if (unlockBar) unlockBar->setFill(1.0f);
        return;
    }
    const int price = UnlockPrices::kPrices[next];
    put(unlockName, std::string("Next: ") + UnlockPrices::kNames[next]);
    put(unlockValue, std::to_string(balance) + " / " + std::to_string(price) + " coins");
    // Both sides are cast because whole-number division would give 0 for a balance below the
    // price: 50 of 200 fills 0.25. The clamp holds the bar between empty and full.
    if (unlockBar) unlockBar->setFill(std::clamp(static_cast<float>(balance) / static_cast<float>(price), 0.0f, 1.0f));
}

PR_REGISTER(FailReport) {
    c.field("title", &FailReport::title)
        .field("titleShadow", &FailReport::titleShadow)
        .field("reason", &FailReport::reason)
        .field("reasonShadow", &FailReport::reasonShadow)
        .field("scoreValue", &FailReport::scoreValue)
        .field("bestValue", &FailReport::bestValue)
        .field("coinsValue", &FailReport::coinsValue)
        .field("balanceValue", &FailReport::balanceValue)
        .field("newBestBanner", &FailReport::newBestBanner)
        .field("unlockName", &FailReport::unlockName)
        .field("unlockValue", &FailReport::unlockValue)
        .field("unlockBar", &FailReport::unlockBar)
        .field("reported", &FailReport::reported)
        .field("newBest", &FailReport::newBest)
        .field("best", &FailReport::best);
}

}  // namespace pr
