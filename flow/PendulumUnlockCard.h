// A pendulum's card in the menu's grid: while its price is out of reach it shows a padlock, what it costs, what the
// player has and a bar of how far along they are; an open pendulum shows none of it.
#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace pr {

class PendulumUnlockCard : public Behaviour {
public:
    // Which pendulum (0..3) the card offers.
    int pendulum = 0;
    // The padlock, caption and bar together: shown only while the pendulum is locked.
    Ref<SceneObject> lockedView;
    Ref<Text> caption;
    Ref<Text> captionShadow;
    Ref<Image> bar;
    // The balance the card shows now, -1 before the first look at the store.
    int shownBalance = -1;

    void onEnable() override;
    void onFrame() override;

    // "Unlocks at 2,000 coins (you have 20)".
    static std::string captionFor(int price, int balance);

private:
    void refresh(int balance);
};

}  // namespace pr
