// The judge polls the run-wide statics and the HUD's fail state every frame, as the play classes do.
#include "flow/LevelJudge.h"

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "gameplay/collisioncheck.h"
#include "gameplay/exitcardetect.h"
#include "gameplay/ui.h"

namespace pr {

namespace {
// Bonus (100) and shielded (50) strikes score in multiples of this; a target strike scores 10.
constexpr int kNonTargetStep = 50;
constexpr int kTargetPoints = 10;
}  // namespace

void LevelJudge::onFirstFrame() {
    // The contact handler resets the run's score in this same first pass.
    lastScore_ = 0;
    lastShield_ = false;
    if (!hasGoal()) {
        debugLog("LevelJudge on ", object().path(), ": no goal set, the level cannot be completed");
        reportedNoGoal_ = true;
    }
}

void LevelJudge::onFrame() {
    if (decided) return;
    track();
    GameManager* gm = manager();
    if (!gm) return;
    if (failed()) {
        decided = true;
        gm->GameOver();
    } else if (hasGoal() && goalsMet()) {
        decided = true;
        gm->LevelComplete();
    }
}

void LevelJudge::track() {
    elapsed += static_cast<float>(Engine::get().time().deltaTime());
    const int score = collisioncheck::score;
    // A lower score means a new run reset it; nothing was struck.
    if (score > lastScore_) strikes += ((score - lastScore_) % kNonTargetStep) / kTargetPoints;
    lastScore_ = score;
    if (collisioncheck::issheild && !lastShield_) ++shields;
    lastShield_ = collisioncheck::issheild;
}

bool LevelJudge::failed() const {
    // The HUD shows its fail panel after a forbidden strike and at its own pass limit.
    const ui* hud = ui::_instance.get();
    if (hud && hud->failpanel && hud->failpanel->activeSelf()) return true;
    if (maxPassed > 0 && exitcardetect::carpass >= maxPassed) return true;
    return maxShields >= 0 && shields > maxShields;
}

bool LevelJudge::goalsMet() const {
    if (targetScore > 0 && collisioncheck::score < targetScore) return false;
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
