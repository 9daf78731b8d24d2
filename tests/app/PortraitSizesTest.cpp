// On an upright 720 x 1280 phone every scene's text is at least 14 pixels high and every button at least 48 pixels
// a side, hidden panels included.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"

namespace pr {
namespace {

// Loads six scenes one after another into a single engine set to this upright screen, and check()
// walks each object tree from its roots. Sizes are kept in canvas units, so the outermost canvas's
// scale turns them into pixels before they are compared. A size that is too small is recorded
// without ending the walk, so one run names the offenders of all the scenes.
constexpr float kWidth = 720, kHeight = 1280;

void check(const SceneObject& obj, const char* scene) {
    if (Canvas* canvas = Canvas::outermost(obj)) {
        const float scale = canvas->scaleFor(kWidth, kHeight);
        if (const Text* t = obj.getComponent<Text>(); t && !t->text.empty()) {
            EXPECT_GE(static_cast<float>(t->fontSize) * scale, 14.0f) << scene << ": " << obj.path();
        }
        const UIRect* r = obj.getComponent<UIRect>();
        if (obj.getComponent<Button>() && r) {
            // screenRect is given the screen in canvas units, hence the divisions by scale. At
            // scale 0.5 the screen is 1440 x 2560 units, and a button whose smaller side is 96
            // units comes to exactly 48 pixels.
            const UiBox box = r->screenRect(kWidth / scale, kHeight / scale);
            EXPECT_GE(std::min(box.width, box.height) * scale, 48.0f) << scene << ": " << obj.path();
        }
    }
    for (std::size_t i = 0; i < obj.childCount(); ++i) check(*obj.child(i), scene);
}

TEST(PortraitSizesTest, TextAndButtonsStayReadableAndTappable) {
    Log::setEchoStderr(false);
    EngineOptions o;
    o.assetRoot = PR_ASSET_DIR;
    Engine eng(o);
    eng.setScreenSize(static_cast<int>(kWidth), static_cast<int>(kHeight));
    for (const char* scene : {"Consent", "Splash", "MainMenu", "GamePlay", "LevelSelection", "Challenge"}) {
        ASSERT_TRUE(eng.loadSceneNow(scene)) << scene;
        for (std::size_t i = 0; i < eng.world().rootCount(); ++i) check(*eng.world().root(i), scene);
    }
    Log::setEchoStderr(true);
}

}  // namespace
}  // namespace pr
