// The promo banner: an image with a line of text that shows itself once the next game's image has arrived.
#pragma once

#include "promo/PromoTile.h"

namespace pr {

class PromoBanner : public PromoTile {
public:
    // The banners' rotation counter, apart from the icons' and the interstitial's.
    struct Statics {
        double pickGame = 0.0;
    };
    static Statics& statics();

    Ref<Text> bannerText;

protected:
    Ref<Text>& textTarget() override { return bannerText; }
    double& pickGame() override { return statics().pickGame; }
    const char* errorPrefix() const override { return "Orlim icon ERROR: "; }
    const char* ownGameText() const override { return "orlim icon name matched"; }
};

}  // namespace pr
