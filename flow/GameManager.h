// The panels of a level scene: in-play, pause, level complete, game over and please-wait, and their buttons.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "flow/LevelManager.h"

namespace pr {

class GameManager : public Behaviour {
public:
    Ref<SceneObject> pnLevelComplete;
    Ref<SceneObject> pnGamePlay;
    Ref<SceneObject> pnGameOver;
    Ref<SceneObject> pnPause;
    // The next-level button on the level-complete panel.
    Ref<SceneObject> nextButton;
    Ref<SceneObject> pnPleaseWait;
    // Found in the scene when not set; its level list gives the number of levels.
    Ref<LevelManager> levelManager;

    void onEnable() override;
    void onFirstFrame() override;

    // Called by whatever judges the level; the first of the two decides the outcome.
    void LevelComplete();
    void GameOver();

    void btn_Next();
    void btn_Replay();
    void btn_MainMenu();
    void btn_pause();
    void btn_resume();
    void btn_moreFun();

    Routine waitlevelComplete();
    Routine waitGameOver();

    // Which outcome has been decided, for tests (read-only to scripts).
    bool completed() const { return isCompleted; }
    bool over() const { return isOver; }

private:
    Routine waitMainMenu();
    // Stops the play HUD once an outcome is decided.
    void settleRun();
    // The number of levels; 0 (with one log line) when the scene has no level setup.
    int levelCount();

    bool isCompleted = false;
    bool isOver = false;
    bool reportedNoLevels = false;
};

}  // namespace pr
