// Backdrops are sized in screen pixels: the banner's size plus margins that grow in whole steps with the density.
#include "ads/BgManager.h"

#include <cmath>

#include "ads/AdsManager.h"
#include "ads/BannerClearance.h"
#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"

namespace pr {

namespace {
// An unassigned panel is skipped, so a scene may leave out a backdrop.
void hide(const Ref<UIRect>& panel) {
    if (panel) panel->object().setActive(false);
}
}  // namespace

BgManager::Statics& BgManager::statics() {
    return Engine::get().slot<Statics>();
}

BgManager* BgManager::current() {
    return statics().instance.get();
}

// The last instance created becomes the current one; an earlier one is neither hidden nor
// destroyed here.
void BgManager::onCreate() {
    statics().instance = this;
    Engine::get().keepAcrossScenes(&object());
    if (rectTransformTop) initialAnchorPosTopX = rectTransformTop->position.x;
    if (rectTransformTopRight) initialAnchorPosTopRightX = rectTransformTopRight->position.x;
}

// Only the two top panels belong to the banner; the native one has its own hide. The clearance
// pass comes last because it counts panels that are still active.
void BgManager::HideBg() {
    hide(rectTransformTop);
    hide(rectTransformTopRight);
    BannerClearance::bannerChanged();
}

// No clearance pass is needed, since BannerClearance measures only the two top panels.
void BgManager::HideNativeBg() {
    hide(rectTransformBottomLeftNative);
}

void BgManager::SetPosition(float bannerWith, float bannerHeigt, BannerAnchor adPosition) {
    // Both top panels go first, so a move from Top to TopRight never leaves the old backdrop up.
    // The clearance pass this triggers is harmless: each layout starts again from the scene's
    // positions.
    HideBg();
    show(adPosition, widthMargin, heightMargin, bannerWith, bannerHeigt);
    // The screens' top rows make room for the banner where it now is.
    BannerClearance::bannerChanged();
}

void BgManager::SetNativePosition(float bannerWith, float bannerHeigt, BannerAnchor adPosition) {
    HideNativeBg();
    show(adPosition, widthMarginNative, heightMarginNative, bannerWith, bannerHeigt);
}

void BgManager::show(BannerAnchor adPosition, int wMargin, int hMargin, float width, float height) {
    const AdsManager* facade = AdsManager::current();
    if (!facade) {
        debugLog("BgManager: no ads facade, no backdrop shown");
        return;
    }
    // The callers have already hidden the old backdrop, so returning here leaves none showing.
    if (facade->removeAds) return;
    // Null here means the position has no backdrop, which is silent; a known position whose panel
    // is unassigned is logged in place.
    const Ref<UIRect>* panel = nullptr;
    if (adPosition == BannerAnchor::Top) panel = &rectTransformTop;
    if (adPosition == BannerAnchor::TopRight) panel = &rectTransformTopRight;
    if (adPosition == BannerAnchor::BottomLeft) panel = &rectTransformBottomLeftNative;
    // Positions without a backdrop of their own show none.
    if (panel) place(*panel, wMargin, hMargin, width, height);
}

// The banner's size is already in pixels, so only the margins are converted. At 320 dpi the factor
// is 2: a width margin of 50 becomes 100, and a banner 640 wide gets a panel 740 wide. The margin
// is the total for both sides, not for each.
void BgManager::place(const Ref<UIRect>& panel, int wMargin, int hMargin, float width, float height) {
    const int w = bannerSizeToPixels(wMargin);
    const int h = bannerSizeToPixels(hMargin);
    if (!panel) {
        debugLog("BgManager: no backdrop panel for this position");
        return;
    }
    panel->size.x = static_cast<float>(w) + width;
    panel->size.y = static_cast<float>(h) + height;
    panel->object().setActive(true);
}

// The factor is a whole number: 240 dpi is 1.5 and gives 2, 400 dpi is 2.5 and also gives 2, 420
// dpi is 2.625 and gives 3. At 80 dpi or less it is 0, so the margin vanishes and the panel is
// exactly as large as the banner.
int BgManager::bannerSizeToPixels(int size) const {
    const float dpi = Engine::get().platform().screenDpi();
    debugLog("Screen.dpi ", dpi);
    // nearbyint rounds halves to even in the default rounding mode: 2.5 gives 2, 0.5 gives 0.
    const int factor = static_cast<int>(std::nearbyint(Engine::get().platform().screenDpi() / 160.0));
    return size * factor;
}

PR_REGISTER(BgManager) {
    c.staticField("instance", []() -> Ref<BgManager>& { return BgManager::statics().instance; })
        .field("rectTransformTop", &BgManager::rectTransformTop)
        .field("rectTransformTopRight", &BgManager::rectTransformTopRight)
        .field("rectTransformBottomLeftNative", &BgManager::rectTransformBottomLeftNative)
        .field("initialAnchorPosTopX", &BgManager::initialAnchorPosTopX)
        .field("initialAnchorPosTopRightX", &BgManager::initialAnchorPosTopRightX)
        .field("widthMargin", &BgManager::widthMargin)
        .field("heightMargin", &BgManager::heightMargin)
        .field("widthMarginNative", &BgManager::widthMarginNative)
        .field("heightMarginNative", &BgManager::heightMarginNative)
        .op("HideBg", &BgManager::HideBg)
        .op("HideNativeBg", &BgManager::HideNativeBg);
}

}  // namespace pr
