// The in-scene pendulum chooser: holds game time, shows the picked pendulum and its object.
#include "flow/SelectionOfPendulam.h"

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/ShowObject.h"

namespace pr {

// The flag records that this object stopped the clock, so that onDestroy knows whether it still
// has to restart it.
void SelectionOfPendulam::onFirstFrame() {
    holding_ = true;
    Engine::get().time().setTimeScale(0.0);
}

void SelectionOfPendulam::onDestroy() {
    // Leaving without a pick must not leave the next scene frozen: its waits run on game time.
    if (holding_ && Engine::exists()) Engine::get().time().setTimeScale(1.0);
    holding_ = false;
}

// Counts from 1 while the arrays count from 0: pick(3) shows index 2 of both and hides 0, 1 and 3.
// The two arrays must keep the same order, or a pendulum appears with another's object.
void SelectionOfPendulam::pick(int n) {
    const Ref<SceneObject> pendulums[] = {Pendulam1, Pendulam2, Pendulam3, Pendulam4};
    const Ref<SceneObject> extras[] = {b1, b2, b3, b4};
    for (int i = 0; i < 4; ++i) {
        show(pendulums[i], i == n - 1);
        show(extras[i], i == n - 1);
    }
    show(Selection, false);
    // With the hold given up, a later onDestroy leaves the time scale alone, whatever it has been
    // set to since the pick.
    holding_ = false;
    Engine::get().time().setTimeScale(1.0);
}

void SelectionOfPendulam::Pendulam_1() {
    pick(1);
}

void SelectionOfPendulam::Pendulam_2() {
    pick(2);
}

void SelectionOfPendulam::Pendulam_3() {
    pick(3);
}

void SelectionOfPendulam::Pendulam_4() {
    pick(4);
}

void SelectionOfPendulam::Btn_MainMenu() {
    // Does not restart time itself: without a pick holding_ is still true, and onDestroy lets the
    // clock run when this object goes.
    Engine::get().loadScene("MainMenu");
}

PR_REGISTER(SelectionOfPendulam) {
    c.field("Pendulam1", &SelectionOfPendulam::Pendulam1)
        .field("Pendulam2", &SelectionOfPendulam::Pendulam2)
        .field("Pendulam3", &SelectionOfPendulam::Pendulam3)
        .field("Pendulam4", &SelectionOfPendulam::Pendulam4)
        .field("b1", &SelectionOfPendulam::b1)
        .field("b2", &SelectionOfPendulam::b2)
        .field("b3", &SelectionOfPendulam::b3)
        .field("b4", &SelectionOfPendulam::b4)
        .field("Selection", &SelectionOfPendulam::Selection)
        .op("Pendulam_1", &SelectionOfPendulam::Pendulam_1)
        .op("Pendulam_2", &SelectionOfPendulam::Pendulam_2)
        .op("Pendulam_3", &SelectionOfPendulam::Pendulam_3)
        .op("Pendulam_4", &SelectionOfPendulam::Pendulam_4)
        .op("Btn_MainMenu", &SelectionOfPendulam::Btn_MainMenu);
}

}  // namespace pr
