// Level buttons follow the record's unlocked count; a chosen level is stored before the loading scene.
#include "flow/LevelSelection.h"

#include <algorithm>
#include <cstddef>

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "state/Preferences.h"

namespace pr {

void LevelSelection::onFirstFrame() {
    Engine::get().time().setTimeScale(1.0);
    applyOptions();
    lockButtons();
}

void LevelSelection::applyOptions() {
    Preferences& rec = Preferences::Instance();
    if (Reset) {
        rec.Reset();
        return;
    }
    if (UnlockAll) {
        // Every level but the last opens; a count that play already raised is never lowered.
        rec._levelUnlock = std::max(rec._levelUnlock, static_cast<int>(levels.size()) - 1);
        rec.Save();
    }
    // A corrupt count below 1 would lock level 1 too and strand the player here.
    if (rec._levelUnlock < 1) {
        debugLog("LevelSelection: stored unlocked count ", rec._levelUnlock, " is below 1, using 1");
        rec._levelUnlock = 1;
        rec.Save();
    }
}

void LevelSelection::lockButtons() {
    for (std::size_t i = 0; i < levels.size(); ++i) {
        Button* button = levels[i].get();
        if (!button) continue;
        const int level = static_cast<int>(i) + 1;
        const bool locked = level > Preferences::Instance().LevelUnlock();
        button->interactable = !locked;
        SceneObject* lock = button->object().findChild("lock");
        if (!lock) {
            debugLog("LevelSelection: button of level ", level, " has no child 'lock'");
            continue;
        }
        if (!locked) {
            lock->setActive(false);
            continue;
        }
        // The padlock keeps the visibility the scene gave it; only its picture changes.
        if (Image* image = lock->getComponent<Image>()) image->sprite = padlockFor(static_cast<int>(i));
    }
}

std::shared_ptr<Texture> LevelSelection::padlockFor(int i) const {
    if (!multipleLocks) return lockSprite;
    if (static_cast<std::size_t>(i) < multipleLockSprite.size()) return multipleLockSprite[static_cast<std::size_t>(i)];
    debugLog("LevelSelection: no padlock image for level ", i + 1, ", using lockSprite");
    return lockSprite;
}

void LevelSelection::btnSelectLevel(int levelNum) {
    // Locked buttons ignore presses; this also keeps a direct call from choosing a locked level.
    if (levelNum < 1 || levelNum > Preferences::Instance().LevelUnlock()) {
        debugLog("LevelSelection: level ", levelNum, " is not unlocked");
        return;
    }
    Preferences::Instance().Level(levelNum);
    Engine::get().loadScene("LoadingScene");
}

void LevelSelection::btn_back() {
    Engine::get().loadScene("MainMenu");
}

PR_REGISTER(LevelSelection) {
    c.field("Reset", &LevelSelection::Reset)
        .field("UnlockAll", &LevelSelection::UnlockAll)
        .field("levels", &LevelSelection::levels)
        .field("lockSprite", &LevelSelection::lockSprite)
        .field("multipleLocks", &LevelSelection::multipleLocks)
        .field("multipleLockSprite", &LevelSelection::multipleLockSprite)
        .op("btnSelectLevel", &LevelSelection::btnSelectLevel)
        .op("btn_back", &LevelSelection::btn_back);
}

}  // namespace pr
