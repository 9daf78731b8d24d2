// The run-wide values the menu, the play scene and the level screens share, one set per engine.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Signal.h"
#include "engine/math/Vec3.h"
#include "state/FailCause.h"
#include "state/StrikeKind.h"

namespace pr {

class Engine;
class SceneObject;

class RunState {
public:
    // The running engine's set; a new engine starts from the initial values.
    static RunState& current();
    static RunState& of(Engine& engine);

    // The menu's choices: environment 1..3 (0: none chosen yet, never reset), pendulum 0..3.
    int envnumber = 0;
    int pendulu_no = 0;
    // The play scene's run: score, shield, the fall flag the pendulum control reads, target cars got past.
    int score = 0;
    bool issheild = false;
    bool fall = false;
    int carpass = 0;
    // Adds AMOUNT to the score, stopping at the int limits rather than wrapping round.
    void addScore(int amount);
    // Restarts of the lane cars pushed to their right, across runs; nothing reads it.
    int resetcoount = 0;
    // The play scene's HUD and pendulum contact handler while a play scene runs (none otherwise).
    Ref<Behaviour> hud;
    Ref<Behaviour> contacts;
    // Why the current run failed and the car that did it (none until it fails); set before runFailed.
    FailCause failCause = FailCause::none;
    Ref<SceneObject> failCar;

    // Moments of a run, for whoever judges or records it.
    Signal<> targetStruck;
    Signal<> runFailed;
    // Every pendulum contact that counted: what it was, the coins it earned and where (world position).
    Signal<StrikeKind, int, Vec3> struck;
};

}  // namespace pr
