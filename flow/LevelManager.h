// The level setup of a level scene: activates the stored level's root and moves the player to its spawn.
#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace pr {

class LevelManager : public Behaviour {
public:
    // Root object of level 1, 2, ...; its length is the number of levels.
    std::vector<Ref<SceneObject>> Levels;
    // Optional.
    Ref<SceneObject> Player;
    bool respawnPlayer = false;
    // Spawn point of level 1, 2, ...
    std::vector<Ref<SceneObject>> playerSpawns;
    // Kept for scenes that set it; the stored level is always played.
    bool testLevel = false;
    int testLevelNum = 1;

    void onFirstFrame() override;

    int levelCount() const { return static_cast<int>(Levels.size()); }
    // The level set up, 0 before the setup ran.
    int level() const { return curLevel; }

private:
    // Brings a corrupt stored level into 1..levelCount() and saves it.
    int storedLevelInRange();
    void respawn();

    int curLevel = 0;
};

}  // namespace pr
