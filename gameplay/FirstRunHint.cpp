// Every run shows the hint until the player's first strike that scores; that strike, a failed run or its time ends
// it. It never holds time.
#include "gameplay/FirstRunHint.h"

#include <cmath>

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "state/FirstStrike.h"
#include "state/RunState.h"

namespace pr {

namespace {
// Bobs per game second of the hand.
constexpr float kBobRate = 2.2f;
}  // namespace

void FirstRunHint::onCreate() {
    RunState& run = RunState::current();
    // A coin car, a bonus or a shielded hit scores: the player has got it, for good.
    onStrike_ = run.struck.connect([this](StrikeKind, int coins, Vec3) {
        if (coins <= 0) return;
        FirstStrike::mark(Engine::get().store());
        dismiss();
    });
    // A failed run's panel says what went wrong; the help would only cover it.
    onFail_ = run.runFailed.connect([this] { dismiss(); });
}

void FirstRunHint::onFirstFrame() {
    if (hand) handY_ = hand->position.y;
    if (FirstStrike::made(Engine::get().store())) dismiss();
}

void FirstRunHint::onFrame() {
    shown += static_cast<float>(Engine::get().time().deltaTime());
    if (shown >= seconds) {
        dismiss();
        return;
    }
    if (hand) hand->position.y = handY_ + bobHeight * 0.5f * (1.0f - std::cos(shown * kBobRate * 6.2831853f));
}

void FirstRunHint::dismiss() {
    object().setActive(false);
    // The hand points at the hold control from beside it, outside the card.
    if (hand) hand->object().setActive(false);
}

PR_REGISTER(FirstRunHint) {
    c.field("seconds", &FirstRunHint::seconds)
        .field("hand", &FirstRunHint::hand)
        .field("bobHeight", &FirstRunHint::bobHeight)
        .field("shown", &FirstRunHint::shown);
}

}  // namespace pr
