// The banner backdrops: a panel a margin larger than each shown banner, one per banner position the game uses.
#pragma once

#include "ads/BannerAnchor.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/UIRect.h"

namespace pr {

class BgManager : public Behaviour {
public:
    // The class's statics, one set per engine (registered under these names).
    struct Statics {
        Ref<BgManager> instance;
    };
    static Statics& statics();
    static BgManager* current();

    Ref<UIRect> rectTransformTop;
    Ref<UIRect> rectTransformTopRight;
    Ref<UIRect> rectTransformBottomLeftNative;
    float initialAnchorPosTopX = 0.0f;
    float initialAnchorPosTopRightX = 0.0f;
    // Extra size around the banners, in density-independent units.
    int widthMargin = 50;
    int heightMargin = 20;
    int widthMarginNative = 50;
    int heightMarginNative = 10;

    void onCreate() override;

    void SetPosition(float bannerWith, float bannerHeigt, BannerAnchor adPosition);
    void SetNativePosition(float bannerWith, float bannerHeigt, BannerAnchor adPosition);
    void HideBg();
    void HideNativeBg();

private:
    // Margins step by whole multiples: the density over 160, rounded half to even.
    int bannerSizeToPixels(int size) const;
    // Steps 2 on of both placements: the facade's switch, the panel by position, its size.
    void show(BannerAnchor adPosition, int wMargin, int hMargin, float width, float height);
    void place(const Ref<UIRect>& panel, int wMargin, int hMargin, float width, float height);
};

}  // namespace pr
