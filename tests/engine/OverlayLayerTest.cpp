// The overlay layer's items: their rectangles on the screen, unique ids, the topmost visible hit.
#include "engine/ui/OverlayLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pr::test {

namespace {
// A box lists x, y, width and height. Fields not set here keep their defaults, which leave an item
// visible and without a click handler.
OverlayItem item(const std::string& id, UiBox anchors, UiBox offsets = {}) {
    OverlayItem i;
    i.id = id;
    i.anchors = anchors;
    i.offsets = offsets;
    return i;
}

// The ids come out from the bottom item to the top one.
std::vector<std::string> ids(const OverlayLayer& layer) {
    std::vector<std::string> out;
    for (const OverlayItem& i : layer.items()) out.push_back(i.id);
    return out;
}
}  // namespace

TEST(OverlayLayerTest, AnchorsAreFractionsOfTheScreenAndOffsetsPixels) {
    const struct {
        const char* what;
        UiBox anchors, offsets;
        float width, height;
        // Each value is the anchor times the screen size plus the offset. The banner's x is 0.5 *
        // 1280 - 160 = 480 and its width 0 * 1280 + 320 = 320; the inset's height is 0.5 * 800 -
        // 10 = 390.
        UiBox want;
    } cases[] = {
        {"full screen", {0, 0, 1, 1}, {}, 1280, 720, {0, 0, 1280, 720}},
        {"full screen, portrait", {0, 0, 1, 1}, {}, 720, 1280, {0, 0, 720, 1280}},
        {"banner at the bottom centre", {0.5f, 0, 0, 0}, {-160, 0, 320, 50}, 1280, 720, {480, 0, 320, 50}},
        {"inset top half", {0, 0.5f, 1, 0.5f}, {10, 0, -20, -10}, 1000, 800, {10, 400, 980, 390}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(item("x", c.anchors, c.offsets).rectOn(c.width, c.height), c.want);
    }
}

TEST(OverlayLayerTest, IdsStayUniqueAndTheTopmostVisibleItemIsHit) {
    OverlayLayer layer;
    layer.add(item("full", {0, 0, 1, 1}));
    layer.add(item("banner", {0, 0, 1, 0.1f}));
    layer.add(item("corner", {0.9f, 0.9f, 0.1f, 0.1f}));
    // The banner reaches from y 0 to 72, a tenth of 720, so y 30 lies in both it and the full
    // item, and the later one wins.
    EXPECT_EQ(layer.hit(640, 30, 1280, 720)->id, "banner");
    EXPECT_EQ(layer.hit(640, 360, 1280, 720)->id, "full");
    EXPECT_EQ(layer.hit(-1, 360, 1280, 720), nullptr);
    // The same id again replaces the old item and goes on top.
    layer.add(item("full", {0, 0, 1, 1}));
    EXPECT_EQ(ids(layer), (std::vector<std::string>{"banner", "corner", "full"}));
    EXPECT_EQ(layer.hit(640, 30, 1280, 720)->id, "full");
    // A hidden item keeps its place in the layer but lets hits through to the items below.
    layer.find("full")->visible = false;
    EXPECT_EQ(layer.hit(640, 30, 1280, 720)->id, "banner");
    EXPECT_TRUE(layer.remove("banner"));
    EXPECT_FALSE(layer.remove("banner"));
    EXPECT_EQ(layer.find("banner"), nullptr);
    // The full item is still hidden, and the corner starts at x 1152 and y 648, far from this
    // point.
    EXPECT_EQ(layer.hit(640, 30, 1280, 720), nullptr);
}

TEST(OverlayLayerTest, ACallbackMayClearTheLayerItCameFrom) {
    OverlayLayer layer;
    int calls = 0;
    std::string seen = "kept";
    OverlayItem ad = item("ad", {0, 0, 1, 1});
    // The capture lives in the item; it must outlast the item being cleared away.
    ad.onClick = [&layer, &calls, seen] {
        layer.clear();
        ++calls;
        EXPECT_EQ(seen, "kept");
    };
    layer.add(ad);
    layer.click("ad");
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(layer.items().empty());
    // The id is gone by now, so the click does nothing and the count stays at 1.
    layer.click("ad");
    layer.add(item("plain", {0, 0, 1, 1}));
    // An item without a handler can be clicked too; nothing is called.
    layer.click("plain");
    EXPECT_EQ(calls, 1);
}

}  // namespace pr::test
