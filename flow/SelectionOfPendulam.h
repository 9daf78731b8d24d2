// An in-scene pendulum chooser: game time stands still until one of four pendulums is picked.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace pr {

class SelectionOfPendulam : public Behaviour {
public:
    Ref<SceneObject> Pendulam1;
    Ref<SceneObject> Pendulam2;
    Ref<SceneObject> Pendulam3;
    Ref<SceneObject> Pendulam4;
    // The object shown with each pendulum.
    Ref<SceneObject> b1;
    Ref<SceneObject> b2;
    Ref<SceneObject> b3;
    Ref<SceneObject> b4;
    // The chooser panel.
    Ref<SceneObject> Selection;

    void onFirstFrame() override;
    void onDestroy() override;

    void Pendulam_1();
    void Pendulam_2();
    void Pendulam_3();
    void Pendulam_4();
    void Btn_MainMenu();

private:
    // Shows pendulum N (1..4) with its object, hides the rest and lets game time run.
    void pick(int n);
    // Time is held from the first frame until a pick.
    bool holding_ = false;
};

}  // namespace pr
