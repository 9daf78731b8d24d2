// Level roots are all switched off before the stored level's one is switched on, on every platform.
#include "flow/LevelManager.h"

#include <algorithm>
#include <cstddef>

#include "engine/ClassRegistry.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "state/Preferences.h"

namespace pr {

// Sets up the stored level once, on the first frame: it brings the stored number into range,
// places the player and switches on that level's root. Levels are numbered from 1 while the lists
// are indexed from 0, hence the curLevel - 1 lookups. With an empty list curLevel stays 0.
void LevelManager::onFirstFrame() {
    // Test mode would overwrite the player's stored level, so it never applies.
    testLevel = false;
    for (const Ref<SceneObject>& root : Levels)
        if (root) root->setActive(false);
    // Must come before the range check: with no levels the clamp's upper bound would be 0, below
    // its lower bound of 1.
    if (Levels.empty()) {
        debugLog("LevelManager: no levels in the list, nothing to set up");
        return;
    }
    curLevel = storedLevelInRange();
    // Done before the root is switched on, so what starts with the level finds the player already
    // at the spawn.
    respawn();
    const Ref<SceneObject>& root = Levels[static_cast<std::size_t>(curLevel - 1)];
    if (root)
        root->setActive(true);
    else
        debugLog("LevelManager: level ", curLevel, " has no root object");
    debugLog("level ", Preferences::Instance().Level());
}

int LevelManager::storedLevelInRange() {
    Preferences& rec = Preferences::Instance();
    const int stored = rec.Level();
    // With 10 levels, a stored 0 becomes 1 and a stored 14 becomes 10.
    const int level = std::clamp(stored, 1, levelCount());
    if (level != stored) {
        debugLog("LevelManager: stored level ", stored, " is outside 1..", levelCount(), ", playing level ", level);
        rec._level = level;
        rec.Save();
    }
    return level;
}

void LevelManager::respawn() {
    if (!Player || !respawnPlayer) return;
    const auto i = static_cast<std::size_t>(curLevel - 1);
    // The spawn list may be shorter than Levels or have unset entries; either way the player stays
    // where the scene put it.
    SceneObject* spawn = i < playerSpawns.size() ? playerSpawns[i].get() : nullptr;
    if (!spawn) {
        debugLog("LevelManager: level ", curLevel, " has no player spawn point");
        return;
    }
    Player->transform().setPosition(spawn->transform().position());
    Player->transform().setRotation(spawn->transform().rotation());
}

PR_REGISTER(LevelManager) {
    c.field("Levels", &LevelManager::Levels)
        .field("Player", &LevelManager::Player)
        .field("respawnPlayer", &LevelManager::respawnPlayer)
        .field("playerSpawns", &LevelManager::playerSpawns)
        .field("testLevel", &LevelManager::testLevel)
        .field("testLevelNum", &LevelManager::testLevelNum)
        .readOnly("curLevel", &LevelManager::level);
}

}  // namespace pr
