// The card reads the stored balance each time the grid opens and whenever it moves while open.
#include "flow/PendulumUnlockCard.h"

#include <algorithm>
#include <string>

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ShowObject.h"
#include "state/CoinBalance.h"
#include "state/UnlockPrices.h"

namespace pr {

std::string PendulumUnlockCard::captionFor(int price, int balance) {
    return "Unlocks at " + std::to_string(price) + " coins (you have " + std::to_string(balance) + ")";
}

// Refreshes without comparing to shownBalance, so the view is set afresh on each enable even if
// the balance is unchanged.
void PendulumUnlockCard::onEnable() {
    refresh(CoinBalance::read(Engine::get().store()));
}

void PendulumUnlockCard::onFrame() {
    const int balance = CoinBalance::read(Engine::get().store());
    // The store is read every frame, but texts and bar are rebuilt only when the number differs.
    if (balance != shownBalance) refresh(balance);
}

void PendulumUnlockCard::refresh(int balance) {
    // Recorded before the range check: otherwise a card with a bad pendulum would refresh and log
    // again every frame.
    shownBalance = balance;
    if (pendulum < 0 || pendulum >= UnlockPrices::kCount) {
        // A card for no pendulum offers nothing to unlock.
        debugLog("PendulumUnlockCard: pendulum ", pendulum, " is not 0..", UnlockPrices::kCount - 1);
        show(lockedView, false);
        return;
    }
    const int price = UnlockPrices::kPrices[pendulum];
    // A balance equal to the price already counts as open.
    const bool locked = balance < price;
    show(lockedView, locked);
    if (!locked) return;
    const std::string text = captionFor(price, balance);
    if (caption) caption->text = text;
    if (captionShadow) captionShadow->text = text;
    // Dividing as floats keeps the fraction, which integers would drop: 500 of 2000 coins fills
    // 0.25, not 0. A negative balance is clamped to an empty bar.
    if (bar) bar->setFill(std::clamp(static_cast<float>(balance) / static_cast<float>(price), 0.0f, 1.0f));
}

PR_REGISTER(PendulumUnlockCard) {
    c.field("pendulum", &PendulumUnlockCard::pendulum)
        .field("lockedView", &PendulumUnlockCard::lockedView)
        .field("caption", &PendulumUnlockCard::caption)
        .field("captionShadow", &PendulumUnlockCard::captionShadow)
        .field("bar", &PendulumUnlockCard::bar)
        .field("shownBalance", &PendulumUnlockCard::shownBalance);
}

}  // namespace pr
