// The promo icon: an image with the game's name that shows itself once the next game's image has arrived.
#pragma once

#include "promo/PromoTile.h"

namespace pr {

class PromoIcon : public PromoTile {
public:
    // The icons' rotation counter, apart from the banners' and the interstitial's.
    struct Statics {
        double pickGame = 0.0;
    };
    static Statics& statics();

    Ref<Text> gameName;

protected:
    Ref<Text>& textTarget() override { return gameName; }
    double& pickGame() override { return statics().pickGame; }
    const char* errorPrefix() const override { return "ICON ERROR: "; }
    const char* ownGameText() const override { return "ICON name matched"; }
};

}  // namespace pr
