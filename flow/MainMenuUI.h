// The main menu; for now only the run-wide choices it hands to the play scene.
#pragma once

#include "engine/Behaviour.h"

namespace pr {

class MainMenuUI : public Behaviour {
public:
    // Chosen environment 1..3 (0: none chosen yet); never reset.
    static int envnumber;
    // Chosen pendulum 0..3; set to 0 each time the menu is created.
    static int pendulu_no;
};

}  // namespace pr
