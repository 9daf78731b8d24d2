// Upright screens: the canvas's portrait size sets the scale, rectangles take their portrait placements there only,
// and a layout file that does not fit its scene is refused whole.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/scene/ContentError.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PortraitLayout.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UiTree.h"

namespace pr {
namespace {

// Checks how a canvas picks its scale from the screen's shape and how a rectangle's optional
// portrait values stand in for its own. The scale is tested on a bare Canvas first, then through a
// UiTree, which is built again after each change of screen or rectangle before its boxes are read.
// The last test hands PortraitLayout::apply a row of bad documents and one good one. All of them
// share the same small object tree, so a value left behind by one bad document would show in the
// check that follows it.
TEST(UiPortraitTest, ScaleFollowsTheScreensShape) {
    const Canvas canvas;
    const struct {
        float width, height, scale;
    } cases[] = {
        {1920, 1080, 1.0f},
        {1280, 720, 2.0f / 3.0f},
        {800, 450, 800.0f / 1920.0f},
        {1024, 768, 1024.0f / 1920.0f},
        {720, 1280, 2.0f / 3.0f},
        {1080, 1920, 1.0f},
        {600, 1300, 600.0f / 1080.0f},
    };
    // The expected scale is the smaller of the two ratios of screen to reference size. 1024 by 768
    // gives 1024/1920 = 0.533 against 768/1080 = 0.711, so 0.533; 600 by 1300 is upright and
    // measured against 1080 by 1920, where 0.556 wins over 0.677.
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(canvas.scaleFor(c.width, c.height), c.scale) << c.width << "x" << c.height;
    Canvas landscapeOnly;
    // A portrait width of zero switches the upright reference off, so 720 by 1280 is measured
    // against 1920 by 1080: the smaller of 0.375 and 1.185.
    landscapeOnly.portraitWidth = 0;
    EXPECT_FLOAT_EQ(landscapeOnly.scaleFor(720, 1280), 0.375f);
}

TEST(UiPortraitTest, PortraitPlacementsApplyOnlyOnTallScreens) {
    EngineOptions o;
    o.assetRoot = PR_TEST_DATA "/engine/data/core";
    Engine eng(o);
    SceneObject* canvasObj = eng.world().createObject("Canvas");
    canvasObj->addComponent<Canvas>();
    SceneObject* panel = eng.world().createObject("Panel");
    panel->setParent(canvasObj, false);
    auto* rect = panel->addComponent<UIRect>();
    rect->size = {1600, 200, 0};
    rect->portrait.size = Vec3{1000, 400, 0};
    rect->portrait.anchorMin = rect->portrait.anchorMax = Vec3{0.5f, 1, 0};
    rect->portrait.pivot = Vec3{0.5f, 1, 0};

    UiTree tree;
    tree.build(eng.world(), 1280, 720);
    // Index 0 is the canvas and index 1 the panel; the test has to stop here if the panel is
    // missing, since the lines below index into the list.
    ASSERT_EQ(tree.widgets().size(), 2u);
    // At scale 2/3 the panel is 1066.67 by 133.33 pixels and centred: (1280 - 1066.67) / 2 =
    // 106.67 and (720 - 133.33) / 2 = 293.33. The portrait values set above must not show on this
    // wide screen.
    EXPECT_EQ(tree.widgets()[1].box, (UiBox{106.666672f, 293.333344f, 1066.66675f, 133.333344f}));
    tree.build(eng.world(), 720, 1280);
    // Laid out at 1080 x 1920 units, two thirds of a pixel each: the panel hangs from the top.
    const UiBox tall = tree.widgets()[1].box;
    EXPECT_FLOAT_EQ(tall.width, 1000 * 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(tall.height, 400 * 2.0f / 3.0f);
    // Y grows upwards, so the top edge of the screen is at its full height.
    EXPECT_FLOAT_EQ(tall.yMax(), 1280);
    EXPECT_FLOAT_EQ(tall.x + tall.width / 2, 360);
    // Unset members keep the object's own value, which the game may change while it runs.
    rect->portrait.size.reset();
    rect->size = {300, 90, 0};
    tree.build(eng.world(), 720, 1280);
    // The object's own width of 300 units times 2/3.
    EXPECT_FLOAT_EQ(tree.widgets()[1].box.width, 200);
}

TEST(UiPortraitTest, BadLayoutsNameTheirFaultAndChangeNothing) {
    EngineOptions o;
    o.assetRoot = PR_TEST_DATA "/engine/data/core";
    Engine eng(o);
    std::vector<std::unique_ptr<SceneObject>> roots;
    roots.push_back(std::make_unique<SceneObject>(eng.world(), "Canvas"));
    auto child = std::make_unique<SceneObject>(eng.world(), "Panel");
    // Taken before the child is moved into its parent below. The move hands over ownership and
    // leaves the object where it is, so the pointer stays good for the checks.
    UIRect* panel = child->addComponent<UIRect>();
    roots[0]->addComponent<UIRect>();
    roots.push_back(std::make_unique<SceneObject>(eng.world(), "Plain"));
    roots[0]->addBuiltChild(std::move(child));
    const struct {
        const char* doc;
        const char* message;
    } cases[] = {
        {R"([1])", "L.json: a layout file must be a JSON object"},
        {R"({"object": {}})", "L.json: member 'object': unknown layout member"},
        {R"({"objects": []})", "L.json: member 'objects': expected an object of object paths"},
        {R"({"objects": {"Canvas/Panel": {"size": [1, 2]}, "Canvas/None": {}}})",
         "L.json: object 'Canvas/None': no such object in the scene"},
        {R"({"objects": {"Canvas//Panel": {}}})", "object 'Canvas//Panel': no such object"},
        {R"({"objects": {"Plain": {}}})", "object 'Plain': the object has no UIRect"},
        {R"({"objects": {"Canvas/Panel": 3}})", "object 'Canvas/Panel': expected an object of placement members"},
        {R"({"objects": {"Canvas/Panel": {"size": [1, 2], "sise": [1, 2]}}})",
         "object 'Canvas/Panel': member 'sise': unknown placement member"},
        {R"({"objects": {"Canvas/Panel": {"size": [1]}}})",
         "object 'Canvas/Panel': member 'size': expected a list of 2 or 3 numbers"},
        {R"({"objects": {"Canvas/Panel": {"pivot": [0, "1"]}}})", "member 'pivot': expected a list of 2 or 3 numbers"},
        {R"({"objects": {"Canvas/Panel": {"position": {"x": 1}}}})", "member 'position': expected a list of 2"},
    };
    for (const auto& c : cases) {
        try {
            PortraitLayout::apply(nlohmann::json::parse(c.doc), roots, "L.json");
            ADD_FAILURE() << c.doc << " was taken";
        } catch (const ContentError& e) {
            // The table holds fragments, so an entry may leave out the file name or the end of the
            // message.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        // Checked after each document, including those that pair a good entry or member with a bad
        // one.
        EXPECT_TRUE(panel->portrait.empty()) << c.doc;
    }
    PortraitLayout::apply(nlohmann::json::parse(R"({"objects": {"Canvas/Panel": {"size": [1, 2]}}})"), roots, "L.json");
    ASSERT_TRUE(panel->portrait.size.has_value());
    EXPECT_FLOAT_EQ(panel->portrait.size->y, 2);
    // A member the file does not mention stays unset, so the object's own position remains in
    // force.
    EXPECT_FALSE(panel->portrait.position.has_value());
}

}  // namespace
}  // namespace pr
