// The HUD's top row makes room for a phone-density banner as a drawn shift only: the scene's positions stay, taps
// reach a button where it is drawn, and the room follows the banner's hiding and showing and the screen's changes.
#include <gtest/gtest.h>

#include "ads/BannerClearance.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"
#include "gameplay/ui.h"
#include "tests/ads/AdsFixture.h"

namespace pr::test {
namespace {

constexpr const char* kPause = "HUD/GamePlayPanel/PauseButton";

class BannerClearanceTest : public AdsFixture {
protected:
    // The play scene on a W x H screen at DPI, the banner made on the menu before.
    void play(int w, int h, float dpi) {
        openMenu();
        eng().platform().setScreenDpi(dpi);
        eng().setScreenSize(w, h);
        ASSERT_TRUE(eng().loadSceneNow("GamePlay"));
        frames(2);
    }
    UIRect& pause() { return *at(kPause)->getComponent<UIRect>(); }
    // The clearance that moves the pause button.
    BannerClearance& topRow() {
        for (BannerClearance* c : at("HUD")->getComponents<BannerClearance>())
            for (const Ref<UIRect>& r : c->moved)
                if (r.get() == &pause()) return *c;
        ADD_FAILURE() << "nothing moves " << kPause;
        return *at("HUD")->getComponent<BannerClearance>();
    }
};

TEST_F(BannerClearanceTest, TheRowIsDrawnLowerWhileTheBannerIsUpAndTheButtonWorksThere) {
    play(800, 450, 288.0f);
    const Vec3 given = pause().position;
    ASSERT_GT(topRow().pixelsMoved(), 0.0f) << "the banner reaches the top row at 288 dpi";
    EXPECT_LT(pause().drawnShift.y, 0.0f);
    EXPECT_EQ(pause().position.y, given.y) << "the scene's position is kept";

    // A tap where the button is drawn pauses; one where it would be without the room does not reach it.
    const float w = 800.0f, h = 450.0f, scale = Canvas::nearest(pause().object())->scaleFor(w, h);
    const UiBox drawn = pause().screenRect(w / scale, h / scale);
    const float shift = pause().drawnShift.y;
    const auto tap = [&](float dy) {
        const float x = (drawn.x + drawn.width / 2) * scale, y = (drawn.y + drawn.height / 2 + dy) * scale;
        eng().input().queuePointerDown(x, y);
        eng().input().queuePointerUp(x, y);
        frames(1);
        return ui::instance()->pausepanel->activeInHierarchy();
    };
    EXPECT_FALSE(tap(-shift)) << "the button answered where the scene put it, under the banner";
    EXPECT_TRUE(tap(0.0f)) << "the button did not answer where it is drawn";
}

TEST_F(BannerClearanceTest, TheRoomGoesWithTheBannerAndComesBackWithIt) {
    play(800, 450, 288.0f);
    const float moved = topRow().pixelsMoved();
    ASSERT_GT(moved, 0.0f);
    facade().RemoveBanner();
    EXPECT_EQ(topRow().pixelsMoved(), 0.0f);
    EXPECT_EQ(pause().drawnShift.y, 0.0f);
    manager().ShowBannerAd();
    EXPECT_FLOAT_EQ(topRow().pixelsMoved(), moved);
}

TEST_F(BannerClearanceTest, AScreenOrDensityChangeAloneLaysTheRowOutAgain) {
    struct Change {
        const char* what;
        int width, height;
        float dpi;
    };
    // Upright the top-right banner reaches the score at 288 dpi and not at 96.
    const Change changes[] = {
        {"a denser screen", 720, 1280, 288.0f},
        {"back to the desktop's density", 720, 1280, 96.0f},
        {"turned on its side", 1280, 720, 96.0f},
        {"upright and dense", 720, 1280, 288.0f},
    };
    play(720, 1280, 96.0f);
    for (const Change& c : changes) {
        eng().platform().setScreenDpi(c.dpi);
        eng().setScreenSize(c.width, c.height);
        frames(1);
        const float heard = topRow().pixelsMoved();
        topRow().layout();
        EXPECT_FLOAT_EQ(heard, topRow().pixelsMoved()) << c.what << ": the row was not laid out for the new screen";
    }
    EXPECT_GT(topRow().pixelsMoved(), 0.0f);
}

}  // namespace
}  // namespace pr::test
