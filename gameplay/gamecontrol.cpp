// The play scene's director: set-up from the menu's choices, the coin pattern schedule and the spawn cycle.
#include "gameplay/gamecontrol.h"

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "state/RunState.h"

namespace pr {

namespace {
// Hazard and shield carrier take turns: hazard at 15 s, shield at 18 s, next hazard at 33 s, so
// the cycle is 18 s long.
constexpr double kFirstHazardDelay = 15.0;
constexpr double kShieldAfterHazard = 3.0;
// Each wait counts from the pattern before it: the second pattern comes at 60 s, the third at 86 s
// and the last at 146 s.
constexpr double kPatternBAfter = 60.0;
constexpr double kPatternCAfter = 26.0;
constexpr double kPatternDAfter = 60.0;

// Layer pairs that never touch, as the scene's layers are laid out.
constexpr int kIgnoredLayers[][2] = {{12, 12}, {11, 12}, {13, 10}, {14, 10}, {14, 13}};
}  // namespace

// hideallcoin must come before showCoin, which only switches markers on. Markers 0 and 5 form the
// opening pattern.
void gamecontrol::onCreate() {
    envactivation();
    activeone();
    hideallcoin();
    showCoin(0);
    showCoin(5);
}

// Starts two chains that run side by side: the coin patterns, which end, and the spawn cycle,
// which keeps restarting itself.
void gamecontrol::onFirstFrame() {
    for (const auto& pair : kIgnoredLayers) Engine::get().physics().ignoreLayerCollision(pair[0], pair[1]);
    startRoutine("chengecoin3_4");
    startRoutine("instantiate_failcar");
}

// Only switches the chosen environment on; the others keep the state the scene gave them. Object
// and sky are checked separately, so one missing does not hold back the other.
void gamecontrol::envactivation() {
    Ref<SceneObject> env;
    std::shared_ptr<Material> sky;
    const int envnumber = RunState::current().envnumber;
    switch (envnumber) {
        case 1:
            env = env1;
            sky = SkyBox1;
            break;
        case 2:
            env = env2;
            sky = SkyBox2;
            break;
        case 3:
            // The third environment shares the first one's sky.
            env = env3;
            sky = SkyBox1;
            break;
        default:
            // No environment chosen: the scene's own sky stays.
            return;
    }
    if (env)
        env->setActive(true);
    else
        debugLog("gamecontrol: no object for environment ", envnumber);
    if (sky)
        Engine::get().setSkybox(sky);
    else
        debugLog("gamecontrol: no skybox material for environment ", envnumber);
}

void gamecontrol::activeone() {
    const int index = RunState::current().pendulu_no;
    const auto slot = static_cast<std::size_t>(index);
    // The order matters: a negative index would turn into a huge slot, and player[slot] may be
    // read only once the slot is known to be in range.
    if (index < 0 || slot >= player.size() || !player[slot]) {
        debugLog("gamecontrol: no pendulum object ", index);
        return;
    }
    player[slot]->setActive(true);
}

void gamecontrol::hideallcoin() {
    for (auto& coin : coins)
        if (coin) coin->setActive(false);
}

// A missing marker is logged and skipped, so the other marker of the pattern still appears.
void gamecontrol::showCoin(std::size_t index) {
    if (index >= coins.size() || !coins[index]) {
        debugLog("gamecontrol: no coin marker ", index);
        return;
    }
    coins[index]->setActive(true);
}

// Each pattern step waits, swaps the markers and starts the next step by its registered name.
Routine gamecontrol::chengecoin3_4() {
    co_await waitSeconds(kPatternBAfter);
    hideallcoin();
    showCoin(1);
    showCoin(4);
    startRoutine("chengecoin5_6");
}

Routine gamecontrol::chengecoin5_6() {
    co_await waitSeconds(kPatternCAfter);
    // Marker 4 belongs to both the old and the new pattern. It goes off and on again with no wait
    // between, so chngettag's frame check does not see it hidden.
    hideallcoin();
    showCoin(0);
    showCoin(4);
    startRoutine("chengecoin1_2");
}

// Starts no further step, so markers 2 and 3 stay up for the rest of the run.
Routine gamecontrol::chengecoin1_2() {
    co_await waitSeconds(kPatternDAfter);
    hideallcoin();
    showCoin(2);
    showCoin(3);
}

Routine gamecontrol::instantiate_failcar() {
    co_await waitSeconds(kFirstHazardDelay);
    // An empty list has no valid index to pick, so it is handled before the draw.
    if (instcar.empty()) {
        debugLog("gamecontrol: no hazard templates to spawn");
    } else {
        // The pick is used directly as an index, so it must stay below size(): with 3 templates, 0
        // to 2.
        const int pick = Random::range(0, static_cast<int>(instcar.size()));
        spawn(instcar[static_cast<std::size_t>(pick)].get(), "hazard");
    }
    // Outside the branch on purpose of the cycle: shield carriers keep coming even when no hazard
    // could be spawned.
    startRoutine("sheildcome");
}

Routine gamecontrol::sheildcome() {
    co_await waitSeconds(kShieldAfterHazard);
    spawn(sheildcar.get(), "shield");
    startRoutine("instantiate_failcar");
}

// Logs instead of failing when something is unset; if both are missing, the message names the
// template. The spawn point's pose is read at each call, so moving it affects later vehicles.
void gamecontrol::spawn(const ObjectTemplate* t, const char* what) {
    if (!t || !instpoint) {
        debugLog("gamecontrol: cannot spawn the ", what, " vehicle: ", t ? "no spawn point" : "no template");
        return;
    }
    const Transform& at = instpoint->transform();
    Engine::get().instantiate(*t, at.position(), at.rotation());
}

// The names given to startRoutine must match the routine entries here. showCoin and spawn are
// called directly and need no entry.
PR_REGISTER(gamecontrol) {
    c.field("instcar", &gamecontrol::instcar)
        .field("instpoint", &gamecontrol::instpoint)
        .field("sheildcar", &gamecontrol::sheildcar)
        .field("env1", &gamecontrol::env1)
        .field("env2", &gamecontrol::env2)
        .field("env3", &gamecontrol::env3)
        .field("player", &gamecontrol::player)
        .field("coins", &gamecontrol::coins)
        .field("SkyBox1", &gamecontrol::SkyBox1)
        .field("SkyBox2", &gamecontrol::SkyBox2)
        .op("envactivation", &gamecontrol::envactivation)
        .op("activeone", &gamecontrol::activeone)
        .op("hideallcoin", &gamecontrol::hideallcoin)
        .routine("chengecoin3_4", &gamecontrol::chengecoin3_4)
        .routine("chengecoin5_6", &gamecontrol::chengecoin5_6)
        .routine("chengecoin1_2", &gamecontrol::chengecoin1_2)
        .routine("instantiate_failcar", &gamecontrol::instantiate_failcar)
        .routine("sheildcome", &gamecontrol::sheildcome);
}

}  // namespace pr
