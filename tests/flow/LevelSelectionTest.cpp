// The level selection screen: padlocks by unlocked count, locked and unlocked presses, reset and unlock-all.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/SceneObject.h"
#include "engine/scene/AssetStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "flow/LevelSelection.h"
#include "state/Preferences.h"
#include "tests/flow/FlowFixture.h"

namespace pr::test {

constexpr int kButtons = 5;

class LevelSelectionTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        open("flow/data/levels", "LevelSelection");
    }
    // Stores UNLOCK (none: the key stays absent), lets SET change the options, and runs the first frame.
    void start(std::optional<int> unlock, void (*set)(LevelSelection&) = nullptr) {
        if (unlock) eng().store().setInt("levelUnlock", *unlock);
        if (set) set(*selection());
        frames(1);
    }
    LevelSelection* selection() { return at("Selection")->getComponent<LevelSelection>(); }
    Button* button(int level) { return at("Canvas/Level" + std::to_string(level))->getComponent<Button>(); }
    SceneObject* lock(int level) { return at("Canvas/Level" + std::to_string(level) + "/lock"); }
    std::shared_ptr<Texture> texture(const std::string& name) {
        return std::dynamic_pointer_cast<Texture>(eng().assets().load(Texture::kKind, name));
    }
    // Levels 1..OPEN react with their padlock hidden; the rest ignore presses and carry PADLOCK(level).
    template <class Padlock>
    void expectOpen(int open, Padlock padlock) {
        for (int level = 1; level <= kButtons; ++level) {
            SCOPED_TRACE("level " + std::to_string(level));
            const bool unlocked = level <= open;
            EXPECT_EQ(button(level)->clickable(), unlocked);
            if (unlocked) {
                EXPECT_FALSE(lock(level)->activeSelf());
            } else {
                // The scene shows every padlock but level 5's, and the screen keeps that.
                EXPECT_EQ(lock(level)->activeSelf(), level != 5);
                EXPECT_EQ(lock(level)->getComponent<Image>()->sprite, padlock(level));
            }
        }
    }
    void expectOpen(int open) {
        expectOpen(open, [this](int) { return texture("textures/Lock"); });
    }
};

TEST_F(LevelSelectionTest, PadlocksFollowTheUnlockedCount) {
    struct Case {
        std::optional<int> unlock;
        int open;
    };
    // Absent: a fresh store. Below 1 is corrupt and would strand the player, so level 1 stays open.
    const Case cases[] = {{std::nullopt, 1}, {1, 1}, {3, 3}, {5, 5}, {9, 5}, {0, 1}, {-2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("unlocked " + (c.unlock ? std::to_string(*c.unlock) : std::string("absent")));
        open("flow/data/levels", "LevelSelection");
        start(c.unlock);
        expectOpen(c.open);
    }
}

TEST_F(LevelSelectionTest, CorruptUnlockedCountIsRepairedAndLoggedOnce) {
    start(0);
    EXPECT_EQ(Preferences::Instance().LevelUnlock(), 1);
    EXPECT_EQ(eng().store().getInt("levelUnlock", -1), 1);
    EXPECT_EQ(logCount("LevelSelection: stored unlocked count 0"), 1);
}

TEST_F(LevelSelectionTest, MultipleLocksGiveEachButtonItsOwnPadlock) {
    start(2, [](LevelSelection& s) { s.multipleLocks = true; });
    expectOpen(2, [this](int level) { return texture("textures/Lock" + std::to_string(level)); });
}

TEST_F(LevelSelectionTest, StartRunsTheScreenAtFullSpeed) {
    eng().time().setTimeScale(0.0);
    start(std::nullopt);
    EXPECT_EQ(eng().time().timeScale(), 1.0);
}

TEST_F(LevelSelectionTest, UnlockedButtonStoresItsLevelAndLoadsTheLoadingScene) {
    start(3);
    button(3)->click();
    EXPECT_EQ(Preferences::Instance().Level(), 3);
    EXPECT_EQ(eng().store().getInt("level", -1), 3);
    frames(1);
    EXPECT_EQ(eng().sceneName(), "LoadingScene");
}

TEST_F(LevelSelectionTest, LockedLevelCannotBeChosen) {
    start(3);
    // A player's press on the locked button, then a direct call as a script or a miswired button makes.
    button(4)->click();
    selection()->btnSelectLevel(4);
    selection()->btnSelectLevel(0);
    frames(1);
    EXPECT_EQ(Preferences::Instance().Level(), 1);
    EXPECT_FALSE(eng().store().has("level"));
    EXPECT_EQ(eng().sceneName(), "LevelSelection");
    EXPECT_EQ(logCount("LevelSelection: level 4 is not unlocked"), 1);
}

TEST_F(LevelSelectionTest, BackLoadsTheMainMenu) {
    start(std::nullopt);
    at("Canvas/Back")->getComponent<Button>()->click();
    frames(1);
    EXPECT_EQ(eng().sceneName(), "MainMenu");
}

TEST_F(LevelSelectionTest, ResetClearsTheWholeStoreAndWinsOverUnlockAll) {
    eng().store().setInt("balance", 500);
    eng().store().setInt("level", 4);
    start(4, [](LevelSelection& s) {
        s.Reset = true;
        s.UnlockAll = true;
    });
    EXPECT_TRUE(eng().store().values().empty());
    EXPECT_EQ(Preferences::Instance().Level(), 1);
    EXPECT_EQ(Preferences::Instance().LevelUnlock(), 1);
    expectOpen(1);
}

TEST_F(LevelSelectionTest, UnlockAllOpensAllButTheLastLevelAndNeverLowersTheCount) {
    struct Case {
        std::optional<int> unlock;
        int stored;
        int open;
    };
    // A count that play raised to the last level, or beyond the buttons, stays as it is.
    const Case cases[] = {{std::nullopt, kButtons - 1, kButtons - 1},
                          {2, kButtons - 1, kButtons - 1},
                          {kButtons - 1, kButtons - 1, kButtons - 1},
                          {kButtons, kButtons, kButtons},
                          {7, 7, kButtons}};
    for (const Case& c : cases) {
        SCOPED_TRACE("unlocked " + (c.unlock ? std::to_string(*c.unlock) : std::string("absent")));
        open("flow/data/levels", "LevelSelection");
        start(c.unlock, [](LevelSelection& s) { s.UnlockAll = true; });
        EXPECT_EQ(eng().store().getInt("levelUnlock", -1), c.stored);
        expectOpen(c.open);
    }
}

}  // namespace pr::test
