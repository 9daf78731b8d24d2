// Tests that UI widgets written in a scene file arrive with their members and bindings.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/Behaviour.h"
#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"

namespace pr {
namespace {

// Remembers the level a menu button asked for.
class UiSceneTestTarget : public Behaviour {
public:
    void pick(int level) { picked = level; }
    // Stays at -1 until a click arrives, so a click that never came differs from any level the
    // scene could sensibly pass.
    int picked = -1;
};

TEST(UiSceneTest, SceneMembersAndBindingsReachTheWidgets) {
    // The builder looks component types up by name, so the class must be in the registry before
    // the scene is built. The static makes this happen once per process, even when the test is
    // repeated, because the registry is global.
    static const bool registered = [] {
        ClassRegistry::global().add<UiSceneTestTarget>("UiSceneTestTarget").op("Pick", &UiSceneTestTarget::pick);
        return true;
    }();
    (void)registered;
    EngineOptions o;
    // These tests read no assets.
    o.assetRoot = PR_TEST_DATA "/engine/data/ui";
    Engine eng(o);
    // The button names its target by path, and Menu comes after it in the list, so the binding has
    // to work for an object that is built later.
    const nlohmann::json objects = nlohmann::json::parse(R"([
      {"name": "Canvas", "components": [{"type": "Canvas", "sortingOrder": 2}, {"type": "UIRect"},
                                        {"type": "CanvasGroup", "alpha": 2, "blocksRaycasts": false}],
       "children": [
         {"name": "Level3", "components": [
           {"type": "UIRect", "anchorMin": [0, 1, 0], "anchorMax": [0, 1, 0], "pivot": [0, 1, 0],
            "position": [10, -10, 0], "size": [80, 40, 0]},
           {"type": "Image", "fill": 0.25, "fillMethod": "radial360", "color": "#ff000080"},
           {"type": "Button", "clickTarget": "Menu", "clickOp": "UiSceneTestTarget.Pick", "clickArg": 3}]},
         {"name": "Title", "components": [{"type": "Text", "text": "Paused", "fontSize": 30, "alignment": "upperLeft"}]}
       ]},
      {"name": "Menu", "components": [{"type": "UiSceneTestTarget"}]}
    ])");
    SceneBuilder builder(eng.world(), eng.assets(), ClassRegistry::global());
    // The builder returns finished objects that the world does not know yet; the lookups by path
    // below work only once it has adopted them.
    eng.world().adopt(builder.buildObjects(objects, "scenes/UiTest.json"));

    SceneObject* canvasObj = eng.world().findByPath("Canvas");
    ASSERT_NE(canvasObj, nullptr);
    EXPECT_EQ(canvasObj->getComponent<Canvas>()->sortingOrder, 2);
    // The scene asks for 2, and the group reports an alpha held to 1.
    EXPECT_FLOAT_EQ(canvasObj->getComponent<CanvasGroup>()->alpha(), 1.0f);
    EXPECT_FALSE(canvasObj->getComponent<CanvasGroup>()->blocksRaycasts);

    SceneObject* level = eng.world().findByPath("Canvas/Level3");
    const UiBox box = level->getComponent<UIRect>()->screenRect(800, 600);
    // Anchor and pivot are both the upper-left corner: the box starts at x = 10 and its top is 600
    // - 10 = 590, so the lower edge is 590 - 40 = 550.
    EXPECT_EQ(box, (UiBox{10, 550, 80, 40}));
    const Image* image = level->getComponent<Image>();
    EXPECT_FLOAT_EQ(image->fill(), 0.25f);
    EXPECT_EQ(image->fillMethod, "radial360");
    // The colour is written as red, green, blue, alpha in hex pairs, so green is the second pair,
    // 00.
    EXPECT_FLOAT_EQ(image->color.g, 0.0f);

    const Text* title = eng.world().findByPath("Canvas/Title")->getComponent<Text>();
    EXPECT_EQ(title->text, "Paused");
    EXPECT_EQ(title->fontSize, 30);
    EXPECT_EQ(title->alignment, "upperLeft");

    // Clicking through the registry, as a session script does.
    Button* button = level->getComponent<Button>();
    // Stops the test before the click if the operation or its argument did not survive loading.
    ASSERT_TRUE(button->bindsClick("UiSceneTestTarget.Pick", 3));
    // The 0 is the argument of the click itself. The 3 expected below has to come from the
    // button's own clickArg.
    ClassRegistry::global().find("Button")->op("click")->call(button, 0);
    EXPECT_EQ(eng.world().findByPath("Menu")->getComponent<UiSceneTestTarget>()->picked, 3);
}

}  // namespace
}  // namespace pr
