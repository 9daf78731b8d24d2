// The rate prompt: game time stands still from its first frame until its OK button dismisses it.
#pragma once

#include "engine/Behaviour.h"

namespace pr {

class IOSRateMenuSupportManager : public Behaviour {
public:
    void onFirstFrame() override;
    void onFrame() override;
    void onDisable() override;

    void okButtonCLicked();

private:
    void freeze();
    void restore();
    bool frozen_ = false;
    // After OK the prompt's remaining frame must not freeze the game again.
    bool dismissed_ = false;
    // The time scale the prompt found, given back when it goes away.
    double scaleBefore_ = 1.0;
};

}  // namespace pr
