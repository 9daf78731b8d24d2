// Runs on the banner's show, hide and move and on a screen change only, never per frame; it writes the widgets'
// drawn shift alone, so the positions the scene gave and everything the game reads stay as they are.
#include "ads/BannerClearance.h"

#include <algorithm>

#include "ads/AdmobAdListener.h"
#include "ads/BgManager.h"
#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/adsdk/BannerUnit.h"
#include "engine/ui/Canvas.h"

namespace pr {

namespace {
struct Screen {
    float width, height;
};

// The canvas a rectangle is scaled by: the outermost one above it.
float scaleOf(const SceneObject& obj, const Screen& s) {
    const Canvas* found = Canvas::outermost(obj);
    return found ? found->scaleFor(s.width, s.height) : 1.0f;
}

UiBox pixels(const UIRect& r, const Screen& s) {
    const float scale = scaleOf(r.object(), s);
    const UiBox b = r.screenRect(s.width / scale, s.height / scale);
    return {b.x * scale, b.y * scale, b.width * scale, b.height * scale};
}

UiBox join(const UiBox& a, const UiBox& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.xMax(), b.xMax()) - x0, std::max(a.yMax(), b.yMax()) - y0};
}

// Held to the bottom edge on this screen's shape (a menu's corner button that goes to the top when upright): never
// one of the things at the top, so it neither counts nor moves.
bool atBottomEdge(const UIRect& r, const Screen& s) {
    const bool tall = s.width < s.height && !r.portrait.empty();
    const Vec3& lo = tall && r.portrait.anchorMin ? *r.portrait.anchorMin : r.anchorMin;
    const Vec3& hi = tall && r.portrait.anchorMax ? *r.portrait.anchorMax : r.anchorMax;
    return lo.y == 0.0f && hi.y == 0.0f;
}

// What OBJ and everything under it takes on the screen, hidden parts included: a panel may open there later.
void extent(const SceneObject& obj, const Screen& s, UiBox& box, bool& any) {
    if (const UIRect* r = obj.getComponent<UIRect>()) {
        const UiBox b = pixels(*r, s);
        box = any ? join(box, b) : b;
        any = true;
    }
    for (std::size_t i = 0; i < obj.childCount(); ++i) extent(*obj.child(i), s, box, any);
}

// The shown banner's strip when it sits at the top edge (SDK anchors top 0, top left 2, top right 3).
bool topBanner(const Screen& s, UiBox& out) {
    const AdmobAdListener* ads = AdmobAdListener::current();
    if (!ads || !ads->bannerView || !ads->bannerView->visible()) return false;
    const BannerUnit& b = *ads->bannerView;
    const float w = b.widthInPixels(), h = b.heightInPixels();
    const int anchor = b.position();
    if (anchor != 0 && anchor != 2 && anchor != 3) return false;
    const float x = anchor == 0 ? (s.width - w) * 0.5f : anchor == 3 ? s.width - w : 0.0f;
    out = {x, s.height - h, w, h};
    return true;
}

// Everything of the banner's that lies along the top edge: the strip and the shown backdrops.
std::vector<UiBox> bannerAreas(const Screen& s) {
    std::vector<UiBox> areas;
    UiBox strip;
    if (topBanner(s, strip)) areas.push_back(strip);
    if (const BgManager* bg = BgManager::current())
        for (const Ref<UIRect>& panel : {bg->rectTransformTop, bg->rectTransformTopRight})
            if (panel && panel->object().activeInHierarchy()) {
                const UiBox b = pixels(*panel, s);
                if (b.yMax() >= s.height - 0.5f) areas.push_back(b);
            }
    return areas;
}
}  // namespace

void BannerClearance::bannerChanged() {
    if (!Engine::exists()) return;
    Engine::get().world().forEachObject([](SceneObject& o) {
        if (!o.activeInHierarchy()) return true;
        for (BannerClearance* c : o.getComponents<BannerClearance>())
            if (c->enabled()) c->layout();
        return true;
    });
}

void BannerClearance::onDisable() {
    giveBack();
}

void BannerClearance::giveBack() {
    for (const Ref<UIRect>& r : moved)
        if (r) r->drawnShift = {};
    pixels_ = 0.0f;
}

void BannerClearance::layout() {
    const Screen s{static_cast<float>(Engine::get().screenWidth()), static_cast<float>(Engine::get().screenHeight())};
    // Measured where the scene put them, so a second layout never adds to the first.
    giveBack();
    const std::vector<UiBox> areas = bannerAreas(s);
    float need = 0.0f;
    for (const Ref<UIRect>& r : moved) {
        if (!r || atBottomEdge(*r, s)) continue;
        UiBox box{};
        bool any = false;
        extent(r->object(), s, box, any);
        for (const UiBox& a : areas)
            if (any && a.meets(box)) need = std::max(need, box.yMax() - a.y);
    }
    pixels_ = need;
    if (need <= 0.0f) return;
    for (const Ref<UIRect>& r : moved)
        if (r && !atBottomEdge(*r, s)) r->drawnShift.y = -need / scaleOf(r->object(), s);
}

PR_REGISTER(BannerClearance) {
    c.field("moved", &BannerClearance::moved);
}

}  // namespace pr
