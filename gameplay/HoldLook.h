// Shows a hold control's visible pill pressed (its own picture and tint) while the control is held.
#pragma once

#include <memory>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"

namespace pr {

class Image;

class HoldLook : public Behaviour {
public:
    // The (transparent) hold control whose press this image shows.
    Ref<Button> control;
    // The image's colour while held; the scene's own colour comes back on release.
    Color pressedColor{0.55f, 0.6f, 0.7f, 1.0f};
    // The image's picture while held; none keeps the scene's picture.
    std::shared_ptr<Texture> pressedSprite;

    void onFirstFrame() override;
    void onFrame() override;

private:
    Image* image_ = nullptr;
    Color restColor_;
    std::shared_ptr<Texture> restSprite_;
    bool haveRest_ = false;
};

}  // namespace pr
