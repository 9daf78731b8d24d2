// Judges one level of a level scene: calls the outcome panels' LevelComplete or GameOver from the run's state.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Connection.h"
#include "engine/Ref.h"
#include "flow/GameManager.h"

namespace pr {

class LevelJudge : public Behaviour {
public:
    // Found in the scene when not set.
    Ref<GameManager> gameManager;
    // Goals; a goal of 0 is not set, and every set goal must be met.
    int targetScore = 0;
    int strikesNeeded = 0;
    float surviveSeconds = 0.0f;
    // Limits; 0 passes (or -1 shields) means no limit of the judge's own.
    int maxPassed = 0;
    int maxShields = -1;

    // Progress of this run, for the HUD and scripts.
    int strikes = 0;
    int shields = 0;
    float elapsed = 0.0f;
    bool decided = false;

    void onCreate() override;
    void onFirstFrame() override;
    void onFrame() override;

private:
    void track();
    bool failed() const;
    // Puts the level's own failure into the run state's cause, unless the play HUD named one first.
    void noteCause() const;
    bool goalsMet() const;
    bool hasGoal() const;
    GameManager* manager();

    // The play scene announces its target strikes and its fail panel.
    Connection onStrike_;
    Connection onFail_;
    bool runFailed_ = false;
    bool lastShield_ = false;
    bool reportedNoGoal_ = false;
    bool reportedNoManager_ = false;
};

}  // namespace pr
