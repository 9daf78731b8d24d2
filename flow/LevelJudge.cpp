// The judge hears the run's strikes and failure from the run state and polls its score, shield and passes.
#include "flow/LevelJudge.h"

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "state/RunState.h"

namespace pr {

// Counts what happens in one run and turns it into a single outcome for the GameManager. Signals
// raise the strike count and the failure flag; each frame then adds time and shields, tests for
// failure and after that for the goals. Once decided is set, later frames return at once and
// strikes stop counting, so the progress stays as it was at the outcome.
void LevelJudge::onCreate() {
    RunState& run = RunState::current();
    onStrike_ = run.targetStruck.connect([this] {
        if (!decided) ++strikes;
    });
    onFail_ = run.runFailed.connect([this] { runFailed_ = true; });
}

void LevelJudge::onFirstFrame() {
    lastShield_ = false;
    if (!hasGoal()) {
        debugLog("LevelJudge on ", object().path(), ": no goal set, the level cannot be completed");
        reportedNoGoal_ = true;
    }
}

void LevelJudge::onFrame() {
    if (decided) return;
    // Tracking comes before the manager check, so progress still counts in a scene without a
    // GameManager.
    track();
    GameManager* gm = manager();
    if (!gm) return;
    // Failure is tested first: a frame that meets the goals and breaks a limit is lost.
    if (failed()) {
        decided = true;
        // The cause must be stored before GameOver starts the routine that shows the panel reading
        // it.
        noteCause();
        gm->GameOver();
    } else if (hasGoal() && goalsMet()) {
        decided = true;
        gm->LevelComplete();
    }
}

void LevelJudge::track() {
    elapsed += static_cast<float>(Engine::get().time().deltaTime());
    const bool shield = RunState::current().issheild;
    // Only the change from off to on counts: a shield held for 100 frames is one, and taking
    // another after it ends makes two.
    if (shield && !lastShield_) ++shields;
    lastShield_ = shield;
}

bool LevelJudge::failed() const {
    // The HUD shows its fail panel after a forbidden strike and at its own pass limit.
    if (runFailed_) return true;
    if (maxPassed > 0 && RunState::current().carpass >= maxPassed) return true;
    // Unlike the pass limit, this one may be reached: with 2 the third shield fails, with 0 the
    // first.
    return maxShields >= 0 && shields > maxShields;
}

void LevelJudge::noteCause() const {
    // The play HUD names its own failures; the level's own limits are named here, for the Game Over panel.
    RunState& run = RunState::current();
    if (run.failCause != FailCause::none) return;
    if (maxPassed > 0 && run.carpass >= maxPassed)
        run.failCause = FailCause::targetsPassed;
    else if (maxShields >= 0 && shields > maxShields)
        run.failCause = FailCause::tooManyShields;
}

// Unset goals are skipped, so this is true when none is set; onFrame therefore asks hasGoal() as
// well.
bool LevelJudge::goalsMet() const {
    if (targetScore > 0 && RunState::current().score < targetScore) return false;
    if (strikesNeeded > 0 && strikes < strikesNeeded) return false;
    return surviveSeconds <= 0.0f || elapsed >= surviveSeconds;
}

bool LevelJudge::hasGoal() const {
    return targetScore > 0 || strikesNeeded > 0 || surviveSeconds > 0.0f;
}

GameManager* LevelJudge::manager() {
    if (!gameManager) {
        Engine::get().world().forEachObject([this](SceneObject& o) {
            if (GameManager* m = o.getComponent<GameManager>()) gameManager = m;
            // Returning false ends the search at the first match.
            return !gameManager;
        });
    }
    if (!gameManager && !reportedNoManager_) {
        debugLog("LevelJudge on ", object().path(), ": no GameManager in the scene, nothing to report to");
        reportedNoManager_ = true;
    }
    return gameManager.get();
}

PR_REGISTER(LevelJudge) {
    c.field("gameManager", &LevelJudge::gameManager)
        .field("targetScore", &LevelJudge::targetScore)
        .field("strikesNeeded", &LevelJudge::strikesNeeded)
        .field("surviveSeconds", &LevelJudge::surviveSeconds)
        .field("maxPassed", &LevelJudge::maxPassed)
        .field("maxShields", &LevelJudge::maxShields)
        .field("strikes", &LevelJudge::strikes)
        .field("shields", &LevelJudge::shields)
        .field("elapsed", &LevelJudge::elapsed)
        .field("decided", &LevelJudge::decided);
}

}  // namespace pr
