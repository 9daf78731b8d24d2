// Tints a hold control's visible pill darker while the control is held, so the player sees the press land.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"

namespace pr {

class HoldLook : public Behaviour {
public:
    // The (transparent) hold control whose press this image shows.
    Ref<Button> control;
    // The image's colour while held; the scene's own colour comes back on release.
    Color pressedColor{0.55f, 0.6f, 0.7f, 1.0f};

    void onFirstFrame() override;
    void onFrame() override;

private:
    Color restColor_;
    bool haveRest_ = false;
};

}  // namespace pr
