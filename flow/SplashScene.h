// The splash screen: fills its bar and moves on to the main menu after 3 seconds of game time.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"

namespace pr {

class SplashScene : public Behaviour {
public:
    Ref<Image> fillbar;

    void onFirstFrame() override;
    void onFrame() override;
    Routine lateStart();
};

}  // namespace pr
