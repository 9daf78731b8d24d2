// The splash, loading-scene and in-scene loading bars fill at their own rates from where the scene starts them.
#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "tests/flow/FlowFixture.h"

namespace pr::test {

// Each case loads its scene, sets the bar's starting fill by hand, runs a stretch of time and
// compares the fill with start plus rate times seconds, held at 1. A second test stops the clock
// and expects both loading-scene bars to hold their fill.
class LoadingBarTest : public FlowFixture {};

TEST_F(LoadingBarTest, BarsFillByFrameTimeAndStopAtFull) {
    struct Case {
        const char* scene;
        const char* bar;
        float start;
        double seconds;
        float expected;
    };
    const Case cases[] = {
        // Splash: 0.32 a second.
        {"Splash", "Canvas/Bar", 0.0f, 1.0, 0.32f},
        {"Splash", "Canvas/Bar", 0.0f, 2.5, 0.8f},
        {"Splash", "Canvas/Bar", 0.9f, 1.0, 1.0f},
        // Loading scene: 0.2 a second.
        {"LoadingScene", "Canvas/Bar", 0.0f, 1.0, 0.2f},
        {"LoadingScene", "Canvas/Bar", 0.0f, 5.0, 1.0f},
        {"LoadingScene", "Canvas/Bar", 0.5f, 2.5, 1.0f},
        {"LoadingScene", "Canvas/Bar", 0.0f, 20.0, 1.0f},
        // In-scene panel: 0.1 a second.
        {"LoadingScene", "Canvas/PanelBar", 0.5f, 1.0, 0.6f},
        {"LoadingScene", "Canvas/PanelBar", 0.0f, 5.0, 0.5f},
        {"LoadingScene", "Canvas/PanelBar", 0.0f, 12.0, 1.0f},
    };
    open("flow/data/splash", "Splash");
    for (const Case& c : cases) {
        // Loading anew for each case gives a fresh bar and, on the splash, a fresh countdown to
        // the menu.
        ASSERT_TRUE(eng().loadSceneNow(c.scene));
        Image* bar = eng().world().findByPath(c.bar)->getComponent<Image>();
        bar->setFill(c.start);
        seconds(c.seconds);
        EXPECT_NEAR(bar->fill(), c.expected, 1e-4f) << c.scene << " " << c.bar << " from " << c.start;
        // The bar is still the loaded scene's own: the longest splash case runs 2.5 s, short of
        // the 3 s at which that scene leaves.
        EXPECT_EQ(eng().sceneName(), c.scene);
    }
}

TEST_F(LoadingBarTest, BarsStandStillWhileTimeIsStopped) {
    open("flow/data/splash", "LoadingScene");
    seconds(1.0);
    eng().time().setTimeScale(0.0);
    // At the running rates, five more seconds would have filled both bars to 1.
    seconds(5.0);
    EXPECT_NEAR(eng().world().findByPath("Canvas/Bar")->getComponent<Image>()->fill(), 0.2f, 1e-4f);
    EXPECT_NEAR(eng().world().findByPath("Canvas/PanelBar")->getComponent<Image>()->fill(), 0.6f, 1e-4f);
}

}  // namespace pr::test
