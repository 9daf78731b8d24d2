// On upright screens the play scene keeps its hold control under the thumb and its first-run card off the road the
// player watches: both lie below the strike band the camera frames, and the control is big enough to hit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneDrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"

namespace pr {
namespace {

// Loads the play scene at several upright screen sizes and compares where its controls and cards
// land with where the camera puts the road. box() turns a UI rectangle into screen pixels, and
// bandBottom() projects the camera's strike band into the same pixels, both counted from the
// bottom edge, so the two can be compared directly. The CSS factor is used only for the control's
// height, as touch size depends on CSS pixels and not on the backing store.
struct Screen {
    int width, height;
    // CSS pixels per screen pixel: a browser page's backing store is CSS size x device pixel ratio.
    float cssPerPixel;
};

class UprightPlayLayoutTest : public ::testing::TestWithParam<Screen> {
protected:
    void SetUp() override {
        Log::setEchoStderr(false);
        EngineOptions o;
        o.assetRoot = PR_ASSET_DIR;
        eng_ = std::make_unique<Engine>(o);
        eng_->setScreenSize(GetParam().width, GetParam().height);
        ASSERT_TRUE(eng_->loadSceneNow("GamePlay"));
    }
    void TearDown() override { Log::setEchoStderr(true); }

    // The box of the object at PATH in screen pixels, origin lower-left.
    UiBox box(const std::string& path) const {
        SceneObject* obj = eng_->world().findByPath(path);
        EXPECT_NE(obj, nullptr) << path;
        const UIRect* rect = obj ? obj->getComponent<UIRect>() : nullptr;
        const Canvas* canvas = obj ? Canvas::nearest(*obj) : nullptr;
        // A missing object has already been recorded as a failure; the empty box lets the test go
        // on without touching a null pointer.
        if (!rect || !canvas) return {};
        const float w = static_cast<float>(GetParam().width), h = static_cast<float>(GetParam().height);
        const float scale = canvas->scaleFor(w, h);
        const UiBox b = rect->screenRect(w / scale, h / scale);
        return {b.x * scale, b.y * scale, b.width * scale, b.height * scale};
    }
    // The lowest screen row (pixels from the bottom) the camera's strike band reaches.
    float bandBottom() const {
        const float aspect = static_cast<float>(GetParam().width) / static_cast<float>(GetParam().height);
        SceneDrawList list;
        // The view depends on the screen's shape, so the draw list is built with this aspect and
        // its matrices are used, rather than the camera's fields alone.
        list.build(eng_->world(), nullptr, aspect);
        const SceneView& v = list.view();
        const Camera* cam = eng_->world().findByPath("MainCamera")->getComponent<Camera>();
        float low = 1.0f;
        // The three bits of i choose the minimum or maximum on each axis, which visits all eight
        // corners of the band: i = 5 takes maximum x, minimum y and maximum z. Perspective may
        // make any of them the lowest on screen.
        for (int i = 0; i < 8; ++i) {
            const Vec3 c{(i & 1) ? cam->tallBandMax.x : cam->tallBandMin.x,
                         (i & 2) ? cam->tallBandMax.y : cam->tallBandMin.y,
                         (i & 4) ? cam->tallBandMax.z : cam->tallBandMin.z};
            const Vec3 p = v.view.transformPoint(c);
            // The camera looks along negative z, so -p.z is the distance to divide by, and m[5] is
            // the projection's vertical scale. The result runs from -1 at the bottom edge to 1 at
            // the top.
            low = std::min(low, v.projection.m[5] * p.y / -p.z);
        }
        // Maps -1..1 to 0..height: on a 1280 pixel screen, -1/3 becomes about 427, a third of the
        // way up.
        return (low + 1.0f) * 0.5f * static_cast<float>(GetParam().height);
    }
    std::unique_ptr<Engine> eng_;
};

TEST_P(UprightPlayLayoutTest, TheHoldControlSitsUnderTheThumbBelowTheStrikeBand) {
    const float w = static_cast<float>(GetParam().width), band = bandBottom();
    // The lower third of the screen must stay free of the band, with half a pixel for rounding.
    EXPECT_GE(band, static_cast<float>(GetParam().height) / 3.0f - 0.5f);
    for (const char* pendulum : {"HoldBall", "HoldAxe", "HoldHammer", "HoldMace"}) {
        SCOPED_TRACE(pendulum);
        const UiBox hint = box(std::string("HUD/Controls/") + pendulum + "/Hint");
        // At 0.5 CSS pixels per screen pixel the control must be 88 screen pixels high to reach
        // 44.
        EXPECT_GE(hint.height * GetParam().cssPerPixel, 44.0f);
        EXPECT_NEAR(hint.x + hint.width * 0.5f, w * 0.5f, 1.0f);
        EXPECT_GT(hint.y, 0.0f);
        EXPECT_LT(hint.yMax(), band);
        for (const char* part : {"/Icon", "/Label"}) {
            const UiBox inner = box(std::string("HUD/Controls/") + pendulum + part);
            EXPECT_GE(inner.x, hint.x) << part;
            EXPECT_LE(inner.xMax(), hint.xMax()) << part;
            // Sideways the whole part must lie inside the control, but vertically only its middle
            // must, so an icon may stick out over the edge.
            EXPECT_GE(inner.y + inner.height * 0.5f, hint.y) << part;
            EXPECT_LE(inner.y + inner.height * 0.5f, hint.yMax()) << part;
        }
    }
}

TEST_P(UprightPlayLayoutTest, TheFirstRunCardLiesBetweenTheControlAndTheStrikeBand) {
    const float w = static_cast<float>(GetParam().width), band = bandBottom();
    const UiBox card = box("HUD/FirstRunHint");
    const UiBox hint = box("HUD/Controls/HoldBall/Hint");
    EXPECT_LT(card.yMax(), band);
    EXPECT_GT(card.y, hint.yMax());
    EXPECT_GE(card.x, 0.0f);
    EXPECT_LE(card.xMax(), w);
    // The pointing hand rests on the control's top edge, clear of the card.
    const UiBox hand = box("HUD/FirstRunHand");
    // The hand's lower edge lies in the control's upper half, and its middle in the right half,
    // which leaves the control's centre uncovered.
    EXPECT_GT(hand.y, hint.y + hint.height * 0.5f);
    EXPECT_LT(hand.y, hint.yMax());
    EXPECT_LT(hand.yMax(), card.y);
    EXPECT_GT(hand.x + hand.width * 0.5f, hint.x + hint.width * 0.5f);
    EXPECT_LT(hand.x + hand.width * 0.5f, hint.xMax());
    for (const char* line :
         {"Card", "Title", "Hold", "Cars", "Legend/Coin", "Legend/Orb", "Legend/Shield", "Legend/Shielded"}) {
        const UiBox text = box(std::string("HUD/FirstRunHint/") + line);
        EXPECT_GE(text.y, card.y) << line;
        EXPECT_LE(text.yMax(), card.yMax()) << line;
    }
}

TEST_P(UprightPlayLayoutTest, ALevelsGoalSitsAboveTheControlClearOfTheRoadAhead) {
    // Replaces the play scene SetUp loaded. The load must come before bandBottom(), which reads
    // the camera of the current scene.
    ASSERT_TRUE(eng_->loadSceneNow("Challenge"));
    const float w = static_cast<float>(GetParam().width), band = bandBottom();
    const UiBox goal = box("HUD/GamePlayPanel/GoalPill");
    const UiBox hint = box("HUD/Controls/HoldBall/Hint");
    EXPECT_LT(goal.yMax(), band);
    EXPECT_GT(goal.y, hint.yMax());
    EXPECT_GE(goal.x, 0.0f);
    EXPECT_LE(goal.xMax(), w);
    EXPECT_GE(hint.height * GetParam().cssPerPixel, 44.0f);
}

// The factors bring the large backing stores down to phone-sized pages: 1080 x 2400 at a third is
// 360 x 800 CSS pixels. 600 x 800 is the least tall shape, and 1080 x 2400 the tallest.
INSTANTIATE_TEST_SUITE_P(TallScreens, UprightPlayLayoutTest,
                         ::testing::Values(Screen{720, 1280, 0.5f}, Screen{390, 844, 1.0f}, Screen{780, 1688, 0.5f},
                                           Screen{1080, 2400, 1.0f / 3.0f}, Screen{600, 800, 1.0f}));

}  // namespace
}  // namespace pr
