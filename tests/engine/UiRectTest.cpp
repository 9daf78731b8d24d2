// Tests for widget rectangles: anchors, pivot, position and size, inside a parent and on the screen.
#include "engine/ui/UIRect.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/ui/Canvas.h"

namespace pr {
namespace {

// Works through the arithmetic that turns anchors, pivot, position and size into a box. The first
// test calls rectIn on rectangles that belong to no object, with the parent box given directly.
// The second builds a small hierarchy in a world and asks screenRect for the result, which has to
// find the enclosing rectangles by itself. Boxes are given as lower-left corner, width and height,
// with y growing upwards, and compared member by member so that a failure shows which one is off.
void expectBox(const UiBox& got, const UiBox& want) {
    EXPECT_FLOAT_EQ(got.x, want.x);
    EXPECT_FLOAT_EQ(got.y, want.y);
    EXPECT_FLOAT_EQ(got.width, want.width);
    EXPECT_FLOAT_EQ(got.height, want.height);
}

// Puts a rectangle on the object with all five placement values set, so none of the defaults take
// part in the result.
UIRect* addRect(SceneObject* o, Vec3 anchorMin, Vec3 anchorMax, Vec3 pivot, Vec3 position, Vec3 size) {
    UIRect* r = o->addComponent<UIRect>();
    r->anchorMin = anchorMin;
    r->anchorMax = anchorMax;
    r->pivot = pivot;
    r->position = position;
    r->size = size;
    return r;
}

TEST(UiRectTest, RectangleInsideItsParent) {
    const UiBox screen{0, 0, 800, 600};
    const Vec3 mid{0.5f, 0.5f, 0}, low{0, 0, 0}, high{1, 1, 0};
    const struct {
        const char* what;
        UiBox parent;
        Vec3 anchorMin, anchorMax, pivot, position, size;
        UiBox want;
    } cases[] = {
        {"centred", screen, mid, mid, mid, {}, {100, 100, 0}, {350, 250, 100, 100}},
        {"lower-left corner", screen, low, low, low, {10, 20, 0}, {80, 40, 0}, {10, 20, 80, 40}},
        {"upper-right corner", screen, high, high, high, {-10, -10, 0}, {80, 40, 0}, {710, 550, 80, 40}},
        {"stretched over the parent", screen, low, high, mid, {}, {}, {0, 0, 800, 600}},
        {"stretched with an inset", screen, low, high, mid, {}, {-20, -40, 0}, {10, 20, 780, 560}},
        {"stretched across, pivot on the left",
         screen,
         {0, 0.5f, 0},
         {1, 0.5f, 0},
         {0, 0.5f, 0},
         {5, 0, 0},
         {-10, 50, 0},
         {5, 275, 790, 50}},
        {"inside an offset parent", {100, 50, 400, 300}, mid, mid, mid, {}, {100, 100, 0}, {250, 150, 100, 100}},
        {"anchored at a quarter of an offset parent",
         {100, 50, 400, 300},
         {0.25f, 0.25f, 0},
         {0.25f, 0.25f, 0},
         low,
         {0, 0, 0},
         {10, 10, 0},
         {200, 125, 10, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UIRect r;
        r.anchorMin = c.anchorMin;
        r.anchorMax = c.anchorMax;
        r.pivot = c.pivot;
        r.position = c.position;
        r.size = c.size;
        // The size is added to the span between the anchors, and the position moves the pivot away
        // from the anchor point. For the pivot on the left, the span is 800 by 0, so the box is
        // 800 - 10 = 790 wide and 0 + 50 = 50 high; its pivot lies at x = 0 + 5 and y = 300, which
        // puts the lower edge at 300 - 25 = 275.
        expectBox(r.rectIn(c.parent), c.want);
    }
}

TEST(UiRectTest, ScreenRectangleFollowsTheRectanglesAbove) {
    EngineOptions o;
    // These tests read no assets.
    o.assetRoot = PR_TEST_DATA "/engine/data/ui";
    Engine eng(o);
    const Vec3 mid{0.5f, 0.5f, 0}, low{0, 0, 0}, high{1, 1, 0}, topLeft{0, 1, 0};
    SceneObject* canvasObj = eng.world().createObject("Canvas");
    canvasObj->addComponent<Canvas>();
    // A top-level canvas covers the screen whatever its own values say.
    UIRect* canvasRect = addRect(canvasObj, mid, mid, mid, {7, 7, 0}, {3, 3, 0});
    SceneObject* panel = eng.world().createObject("Panel", canvasObj);
    UIRect* panelRect = addRect(panel, topLeft, topLeft, topLeft, {20, -20, 0}, {200, 100, 0});
    SceneObject* inset = eng.world().createObject("Inset", panel);
    UIRect* insetRect = addRect(inset, low, high, mid, {}, {-10, -10, 0});
    // An object without a rectangle in between is skipped.
    SceneObject* holder = eng.world().createObject("Holder", panel);
    SceneObject* corner = eng.world().createObject("Corner", holder);
    UIRect* cornerRect = addRect(corner, high, high, high, {}, {30, 30, 0});
    // A rectangle with no canvas and none above is laid out in the screen.
    SceneObject* loose = eng.world().createObject("Loose");
    UIRect* looseRect = addRect(loose, mid, mid, mid, {}, {100, 100, 0});

    expectBox(canvasRect->screenRect(800, 600), {0, 0, 800, 600});
    // The upper-left corner lies at (20, 600 - 20), so the lower edge is at 580 - 100 = 480. The
    // size comes back as 200 by 100: the canvas scale plays no part in screenRect here.
    expectBox(panelRect->screenRect(800, 600), {20, 480, 200, 100});
    // Stretched over the panel and 10 smaller each way, which leaves 5 on each side.
    expectBox(insetRect->screenRect(800, 600), {25, 485, 190, 90});
    // The panel's upper-right corner is (220, 580), and the box reaches 30 left and down from it.
    expectBox(cornerRect->screenRect(800, 600), {190, 550, 30, 30});
    expectBox(looseRect->screenRect(800, 600), {350, 250, 100, 100});
    // The holder carries no rectangle, so the search goes on up to the panel.
    EXPECT_EQ(cornerRect->parentRect(), panelRect);
}

}  // namespace
}  // namespace pr
