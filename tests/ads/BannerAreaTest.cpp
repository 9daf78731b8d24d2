// The banner and its backdrop lie inside the screen and never cover a button or a figure (a score, balance, best,
// missed count or price) of any screen, at each place the banner can have there, at the three screen shapes and at
// desktop and phone densities.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "ads/BannerAnchor.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/adsdk/SandboxAdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/OverlayLayer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "tests/ads/AdsFixture.h"

namespace pr::test {
namespace {

struct Shape {
    int width, height;
};
constexpr Shape kShapes[] = {{1280, 720}, {800, 450}, {720, 1280}};

// The banner is made on the first menu at the top; once play has started it stays at the top right on every screen
// (a banner that only loads during play shows at the top there too). The consent and splash screens come before the
// banner exists and are held to the same rule. Densities: the desktop's 96 dpi, phones' 160 and 192, and a browser
// page at a pixel ratio of 2 and 3 (192 and 288); the banner grows against the screen with them.
constexpr float kDpis[] = {96.0f, 160.0f, 192.0f, 288.0f};
constexpr BannerAnchor kPlaces[] = {BannerAnchor::Top, BannerAnchor::TopRight};
constexpr const char* kScreens[] = {"Consent",  "Splash",       "MainMenu", "LevelSelection",
                                    "GamePlay", "LoadingScene", "Challenge"};

// Texts that show a figure the player reads: what the game writes while it runs (a score, balance, best or count;
// empty or a number in the scene) and prices.
bool isFigure(const Text& t) {
    return t.text.empty() || std::any_of(t.text.begin(), t.text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string show(const UiBox& b) {
    std::ostringstream s;
    s << "(" << b.x << ", " << b.y << ") " << b.width << " x " << b.height;
    return s.str();
}

class BannerAreaTest : public AdsFixture {
protected:
    // The rectangle of OBJ in screen pixels, origin lower-left.
    UiBox pixels(const SceneObject& obj, const UIRect& r) {
        const float w = static_cast<float>(eng().screenWidth()), h = static_cast<float>(eng().screenHeight());
        const Canvas* canvas = Canvas::outermost(obj);
        const float scale = canvas ? canvas->scaleFor(w, h) : 1.0f;
        const UiBox box = r.screenRect(w / scale, h / scale);
        return {box.x * scale, box.y * scale, box.width * scale, box.height * scale};
    }
    // The banner's strip and its backdrop, as one rectangle.
    UiBox bannerArea() {
        const float w = static_cast<float>(eng().screenWidth()), h = static_cast<float>(eng().screenHeight());
        UiBox area{};
        bool found = false;
        for (const OverlayItem& item : eng().overlay().items())
            if (item.visible && item.id.rfind(SandboxAdNetwork::kBannerItemPrefix, 0) == 0) {
                area = item.rectOn(w, h);
                found = true;
            }
        EXPECT_TRUE(found) << "no banner on the screen";
        BgManager* bg = BgManager::current();
        for (const Ref<UIRect>& panel : {bg->rectTransformTop, bg->rectTransformTopRight})
            if (panel && panel->object().activeInHierarchy()) {
                const UiBox b = pixels(panel->object(), *panel);
                const float x0 = std::min(area.x, b.x), y0 = std::min(area.y, b.y);
                area = {x0, y0, std::max(area.xMax(), b.xMax()) - x0, std::max(area.yMax(), b.yMax()) - y0};
            }
        return area;
    }
    // Every button and figure under OBJ, shown or on a hidden panel, that the banner's AREA covers.
    void collect(const SceneObject& obj, const UiBox& area, const std::string& where) {
        const UIRect* r = obj.getComponent<UIRect>();
        const Text* t = obj.getComponent<Text>();
        const bool control = obj.getComponent<Button>() != nullptr;
        if (r && Canvas::outermost(obj) && (control || (t && isFigure(*t)))) {
            const UiBox b = pixels(obj, *r);
            if (area.meets(b))
                covered_.push_back(where + ": the banner " + show(area) + " covers " + (control ? "button " : "text ") +
                                   obj.path() + " " + show(b));
        }
        for (std::size_t i = 0; i < obj.childCount(); ++i) collect(*obj.child(i), area, where);
    }

    std::vector<std::string> covered_;
};

TEST_F(BannerAreaTest, TheBannerLiesOnTheScreenAndCoversNoButtonOrFigure) {
    // The menu makes the ads object and its banner.
    openMenu();
    ASSERT_TRUE(manager().bannerView);
    for (float dpi : kDpis) {
        eng().platform().setScreenDpi(dpi);
        for (const Shape& shape : kShapes) {
            eng().setScreenSize(shape.width, shape.height);
            for (const char* screen : kScreens) {
                ASSERT_TRUE(eng().loadSceneNow(screen)) << screen;
                frames(2);
                for (BannerAnchor place : kPlaces) {
                    manager().setPosition(place == BannerAnchor::TopRight);
                    std::ostringstream where;
                    where << screen << " at " << shape.width << "x" << shape.height << " and " << dpi
                          << " dpi with the banner at " << (place == BannerAnchor::Top ? "the top" : "the top right");
                    const UiBox area = bannerArea();
                    EXPECT_TRUE(area.x >= 0 && area.y >= 0 && area.xMax() <= static_cast<float>(shape.width) &&
                                area.yMax() <= static_cast<float>(shape.height))
                        << where.str() << ": the banner " << show(area) << " leaves the screen";
                    for (std::size_t i = 0; i < eng().world().rootCount(); ++i)
                        collect(*eng().world().root(i), area, where.str());
                }
            }
        }
    }
    std::ostringstream all;
    for (const std::string& c : covered_) all << "\n  " << c;
    EXPECT_TRUE(covered_.empty()) << covered_.size() << " buttons and figures lie under the banner:" << all.str();
}

}  // namespace
}  // namespace pr::test
