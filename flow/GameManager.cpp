// Outcomes are final for the scene; completing the highest unlocked level unlocks the next one.
#include "flow/GameManager.h"

#include "ads/AdsManager.h"
#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ShowObject.h"
#include "state/Preferences.h"
#include "state/RunState.h"

namespace pr {

namespace {

// Game seconds an outcome routine waits; after a completed level the audio pause follows.
constexpr double kOutcomeSeconds = 2.0;
// A frame's grace so the please-wait panel is drawn before the menu loads.
constexpr double kMenuDelaySeconds = 0.01;
}  // namespace

void GameManager::onEnable() {
    // Skipped without a facade: the outcome panels work without ads.
    if (AdsManager* facade = AdsManager::current()) facade->RequestBanner();
}

void GameManager::onFirstFrame() {
    Engine::get().time().setTimeScale(1.0);
    Engine::get().audio().setPaused(false);
    show(pnPleaseWait, false);
    levelCount();
}

int GameManager::levelCount() {
    if (!levelManager) {
        Engine::get().world().forEachObject([this](SceneObject& o) {
            if (LevelManager* m = o.getComponent<LevelManager>()) levelManager = m;
            return !levelManager;
        });
    }
    if (levelManager) return levelManager->levelCount();
    if (!reportedNoLevels) debugLog("GameManager: no LevelManager in the scene, playing without levels");
    reportedNoLevels = true;
    return 0;
}

void GameManager::LevelComplete() {
    if (isCompleted) return;
    isCompleted = true;
    settleRun();
    debugLog("Level Complete Fun");
    if (!isOver) startRoutine(waitlevelComplete());
}

void GameManager::GameOver() {
    if (isOver) return;
    isOver = true;
    settleRun();
    debugLog("Game Over Fun");
    if (!isCompleted) startRoutine(waitGameOver());
}

void GameManager::settleRun() {
    // Under an outcome panel the run is over: the play HUD may no longer fail it or freeze time.
    if (Behaviour* hud = RunState::current().hud.get()) hud->setEnabled(false);
}

Routine GameManager::waitlevelComplete() {
    debugLog("Level Complete");
    Preferences& rec = Preferences::Instance();
    const int levels = levelCount();
    // Replaying an earlier level unlocks nothing, and no level beyond the last is ever unlocked.
    if (rec.Level() == rec.LevelUnlock() && rec.LevelUnlock() < levels) rec.LevelUnlock(rec.LevelUnlock() + 1);
    show(pnGamePlay, false);
    show(pnLevelComplete, true);
    if (levels <= rec.Level()) show(nextButton, false);
    co_await waitSeconds(kOutcomeSeconds);
    Engine::get().audio().setPaused(true);
}

Routine GameManager::waitGameOver() {
    show(pnGameOver, true);
    show(pnGamePlay, false);
    co_await waitSeconds(kOutcomeSeconds);
}

Routine GameManager::waitMainMenu() {
    show(pnPleaseWait, true);
    co_await waitSeconds(kMenuDelaySeconds);
    Engine::get().loadScene("MainMenu");
}

void GameManager::btn_Next() {
    Preferences& rec = Preferences::Instance();
    if (rec._level < levelCount()) {
        ++rec._level;
        rec.Save();
    }
    show(pnPleaseWait, true);
    Engine::get().loadScene("LoadingScene");
}

void GameManager::btn_Replay() {
    show(pnPleaseWait, true);
    Engine::get().loadScene("LoadingScene");
}

void GameManager::btn_MainMenu() {
    Engine::get().time().setTimeScale(1.0);
    startRoutine(waitMainMenu());
}

void GameManager::btn_pause() {
    Engine::get().time().setTimeScale(0.0);
    show(pnGamePlay, false);
    show(pnPause, true);
}

void GameManager::btn_resume() {
    Engine::get().time().setTimeScale(1.0);
    show(pnGamePlay, true);
    show(pnPause, false);
}

void GameManager::btn_moreFun() {}

PR_REGISTER(GameManager) {
    c.field("pnLevelComplete", &GameManager::pnLevelComplete)
        .field("pnGamePlay", &GameManager::pnGamePlay)
        .field("pnGameOver", &GameManager::pnGameOver)
        .field("pnPause", &GameManager::pnPause)
        .field("nextButton", &GameManager::nextButton)
        .field("pnPleaseWait", &GameManager::pnPleaseWait)
        .field("levelManager", &GameManager::levelManager)
        .readOnly("isCompleted", &GameManager::completed)
        .readOnly("isOver", &GameManager::over)
        .op("LevelComplete", &GameManager::LevelComplete)
        .op("GameOver", &GameManager::GameOver)
        .op("btn_Next", &GameManager::btn_Next)
        .op("btn_Replay", &GameManager::btn_Replay)
        .op("btn_MainMenu", &GameManager::btn_MainMenu)
        .op("btn_pause", &GameManager::btn_pause)
        .op("btn_resume", &GameManager::btn_resume)
        .op("btn_moreFun", &GameManager::btn_moreFun)
        .routine("waitlevelComplete", &GameManager::waitlevelComplete)
        .routine("waitGameOver", &GameManager::waitGameOver);
}

}  // namespace pr
