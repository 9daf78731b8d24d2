// The level outcome panels: first outcome wins, unlocking the next level, the panel buttons, the audio pause.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "flow/GameManager.h"
#include "state/Preferences.h"
#include "tests/flow/FlowFixture.h"

namespace pr::test {

// The fixture's level scene has three levels.
constexpr int kLevels = 3;

class OutcomePanelsTest : public LevelFixture {
protected:
    // Opens the level scene with LEVEL to play and UNLOCK levels open, and runs its first frame.
    void play(int level, int unlock) {
        open("flow/data/levels", "Levels");
        eng().store().setInt("level", level);
        eng().store().setInt("levelUnlock", unlock);
        frames(1);
        logStart = Log::capturedCount();
    }
    bool shown(const std::string& path) { return at(path)->activeInHierarchy(); }
    GameManager* panels() { return at("Panels")->getComponent<GameManager>(); }
    // Clicks like a player: only a shown, interactable button does anything.
    void click(const std::string& path) {
        Button* b = at(path)->getComponent<Button>();
        ASSERT_TRUE(b->clickable()) << path;
        b->click();
    }
    int stored(const char* key) { return eng().store().getInt(key, -1); }
};

TEST_F(OutcomePanelsTest, StartRunsAtFullSpeedWithSoundAndNoPleaseWait) {
    open("flow/data/levels", "Levels");
    eng().time().setTimeScale(0.0);
    eng().audio().setPaused(true);
    frames(1);
    EXPECT_EQ(eng().time().timeScale(), 1.0);
    EXPECT_FALSE(eng().audio().paused());
    EXPECT_FALSE(shown("Canvas/PleaseWait"));
    EXPECT_TRUE(shown("Canvas/GamePlay"));
}

TEST_F(OutcomePanelsTest, CompletingTheHighestUnlockedLevelUnlocksTheNextUpToTheLast) {
    struct Case {
        int level, unlock, unlockAfter;
        bool next;
    };
    const Case cases[] = {
        {2, 2, 3, true},   // the highest unlocked one, below the last
        {1, 3, 3, true},   // a replay of an earlier level unlocks nothing
        {1, 1, 2, true},   // the first level of a fresh game
        {3, 3, 3, false},  // the last level: nothing beyond it, no next button
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " unlocked " + std::to_string(c.unlock));
        play(c.level, c.unlock);
        panels()->LevelComplete();
        EXPECT_EQ(Preferences::Instance().LevelUnlock(), c.unlockAfter);
        EXPECT_EQ(stored("levelUnlock"), c.unlockAfter);
        EXPECT_EQ(stored("level"), c.level);
        EXPECT_TRUE(shown("Canvas/LevelComplete"));
        EXPECT_FALSE(shown("Canvas/GamePlay"));
        EXPECT_EQ(shown("Canvas/LevelComplete/Next"), c.next);
        EXPECT_EQ(logLines(), (std::vector<std::string>{"Level Complete Fun", "Level Complete"}));
    }
}

TEST_F(OutcomePanelsTest, LevelCompleteFirstKeepsItsPanelAndIgnoresGameOver) {
    play(2, 2);
    panels()->LevelComplete();
    panels()->GameOver();
    panels()->LevelComplete();
    panels()->GameOver();
    seconds(3);
    EXPECT_TRUE(shown("Canvas/LevelComplete"));
    EXPECT_FALSE(shown("Canvas/GameOver"));
    EXPECT_EQ(stored("levelUnlock"), 3);
    EXPECT_EQ(logLines(), (std::vector<std::string>{"Level Complete Fun", "Level Complete", "Game Over Fun"}));
}

TEST_F(OutcomePanelsTest, GameOverFirstKeepsItsPanelAndUnlocksNothing) {
    play(2, 2);
    panels()->GameOver();
    panels()->LevelComplete();
    panels()->GameOver();
    seconds(3);
    EXPECT_TRUE(shown("Canvas/GameOver"));
    EXPECT_FALSE(shown("Canvas/GamePlay"));
    EXPECT_FALSE(shown("Canvas/LevelComplete"));
    EXPECT_EQ(stored("levelUnlock"), 2);
    EXPECT_FALSE(eng().audio().paused());
    EXPECT_EQ(logLines(), (std::vector<std::string>{"Game Over Fun", "Level Complete Fun"}));
}

TEST_F(OutcomePanelsTest, PanelButtonsLoadTheirScenesAndMoveTheLevelOnlyForNext) {
    struct Case {
        int level;
        const char* button;
        const char* scene;
        int levelAfter;
    };
    const Case cases[] = {
        {2, "Canvas/LevelComplete/Next", "LoadingScene", 3},
        // Next after the last level plays the last level again.
        {kLevels, "Canvas/LevelComplete/Next", "LoadingScene", kLevels},
        {2, "Canvas/LevelComplete/Replay", "LoadingScene", 2},
        {2, "Canvas/LevelComplete/Menu", "MainMenu", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " at level " + std::to_string(c.level));
        play(c.level, kLevels);
        panels()->LevelComplete();
        // The last level hides its next button, so that press comes from a script.
        if (c.level == kLevels && std::string(c.button).ends_with("Next"))
            panels()->btn_Next();
        else
            click(c.button);
        EXPECT_TRUE(shown("Canvas/PleaseWait"));
        EXPECT_EQ(stored("level"), c.levelAfter);
        frames(2);
        EXPECT_EQ(eng().sceneName(), c.scene);
        EXPECT_EQ(Preferences::Instance().Level(), c.levelAfter);
    }
}

TEST_F(OutcomePanelsTest, GameOverPanelReplaysOrLeavesForTheMenu) {
    const std::pair<const char*, const char*> cases[] = {{"Canvas/GameOver/Replay", "LoadingScene"},
                                                         {"Canvas/GameOver/Menu", "MainMenu"}};
    for (const auto& [button, scene] : cases) {
        SCOPED_TRACE(button);
        play(2, 2);
        panels()->GameOver();
        click(button);
        frames(2);
        EXPECT_EQ(eng().sceneName(), scene);
        EXPECT_EQ(stored("level"), 2);
        EXPECT_EQ(stored("levelUnlock"), 2);
    }
}

TEST_F(OutcomePanelsTest, PauseStopsTimeAndResumeOrMenuRestartsIt) {
    play(1, 1);
    click("Canvas/GamePlay/Pause");
    EXPECT_EQ(eng().time().timeScale(), 0.0);
    EXPECT_FALSE(shown("Canvas/GamePlay"));
    EXPECT_TRUE(shown("Canvas/Pause"));
    click("Canvas/Pause/Resume");
    EXPECT_EQ(eng().time().timeScale(), 1.0);
    EXPECT_TRUE(shown("Canvas/GamePlay"));
    EXPECT_FALSE(shown("Canvas/Pause"));
    // The menu's short wait runs on game time, so leaving from the pause panel must restart the clock.
    click("Canvas/GamePlay/Pause");
    click("Canvas/Pause/Menu");
    EXPECT_EQ(eng().time().timeScale(), 1.0);
    frames(2);
    EXPECT_EQ(eng().sceneName(), "MainMenu");
}

TEST_F(OutcomePanelsTest, AudioPausesAfterACompletedLevelAndTheMenuLiftsIt) {
    play(1, 1);
    panels()->LevelComplete();
    seconds(1.9);
    EXPECT_FALSE(eng().audio().paused());
    seconds(0.2);
    EXPECT_TRUE(eng().audio().paused());
    // Through the loading scene, which lifts nothing, the pause holds until the next level scene starts.
    click("Canvas/LevelComplete/Replay");
    frames(2);
    ASSERT_EQ(eng().sceneName(), "LoadingScene");
    EXPECT_TRUE(eng().audio().paused());
    ASSERT_TRUE(eng().loadScene("MainMenu"));
    frames(1);
    ASSERT_EQ(eng().sceneName(), "MainMenu");
    EXPECT_FALSE(eng().audio().paused());
}

}  // namespace pr::test
