// The stored choice is the truth: the button reads it whenever it shows, so two switches never disagree.
#include "extras/SoundSwitch.h"

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "state/SoundChoice.h"

namespace pr {

void SoundSwitch::onEnable() {
    on = SoundChoice::on(Engine::get().store());
    showChoice();
}

void SoundSwitch::toggle() {
    on = !SoundChoice::on(Engine::get().store());
    SoundChoice::set(Engine::get(), on);
    showChoice();
}

void SoundSwitch::showChoice() {
    if (icon) icon->sprite = on ? onSprite : offSprite;
}

PR_REGISTER(SoundSwitch) {
    c.staticValue("muted", [] { return Engine::get().audio().muted(); })
        .field("icon", &SoundSwitch::icon)
        .field("onSprite", &SoundSwitch::onSprite)
        .field("offSprite", &SoundSwitch::offSprite)
        .field("on", &SoundSwitch::on)
        .op("toggle", &SoundSwitch::toggle);
}

}  // namespace pr
