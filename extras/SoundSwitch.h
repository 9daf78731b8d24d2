// The speaker button of the menu and the pause panel: shows whether the sound is on and switches it.
#pragma once

#include <memory>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"

namespace pr {

class SoundSwitch : public Behaviour {
public:
    // The speaker drawn on the button, and its two pictures.
    Ref<Image> icon;
    std::shared_ptr<Texture> onSprite;
    std::shared_ptr<Texture> offSprite;

    // What the button shows now.
    bool on = true;

    void onEnable() override;

    void toggle();

private:
    void showChoice();
};

}  // namespace pr
