// The ad controller's scene-advance hook: one real second after it opens, its listener loads the next scene.
#include <gtest/gtest.h>

#include <string>

#include "ads/AdController.h"
#include "ads/SceneLoadingScript.h"
#include "engine/SceneObject.h"
#include "tests/engine/EngineFixture.h"

namespace pr::test {

namespace {
// Times the hook in AdController::statics().loadNextScene: about one real second after a scene
// opens its controller fires the hook, and a registered SceneLoadingScript loads the next build
// index. The tests load a scene, run frames at 60 to the second and then read the scene, the
// listener list and the log. These two texts are what is logged when nobody listens, and they are
// compared letter for letter.
const char* const kNoListener1 =
    "You might haven't written code for scene loading in PluginCallBackManager like I did in SceneLoadingScript.";
const char* const kNoListener2 = "-> Add SceneLoadingScript Logic in PluginCallBackManager";
}  // namespace

class SceneAdvanceTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        startEngine("ads/data/advance");
    }
    // Adding 0.5 rounds to the nearest frame, so a product that lands just under a whole number
    // loses no frame: 0.95 s gives 57 frames and 0.1 s gives 6.
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }
};

TEST_F(SceneAdvanceTest, MovesToTheNextBuildIndexOneRealSecondAfterOpeningEvenWhenStopped) {
    // With game time stopped, only a timer on real time can reach the second.
    eng().time().setTimeScale(0.0);
    ASSERT_TRUE(eng().loadSceneNow("Opening"));
    Ref<AdController> first = AdController::statics().instance;
    ASSERT_TRUE(first);
    seconds(0.95);
    EXPECT_EQ(eng().sceneName(), "Opening");
    // 57 frames fall short of the 60 in a second; these 6 bring the total to 63 and cross it.
    seconds(0.1);
    EXPECT_EQ(eng().sceneIndex(), 1);

    // The next scene's own controller takes over; the first one lives on, and its listener is gone.
    Ref<AdController> second = AdController::statics().instance;
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_TRUE(first);
    // A count of 1 means that the first scene's listener took itself off the list; left on, it
    // would make two and ask for a scene change twice.
    EXPECT_EQ(AdController::statics().loadNextScene.size(), 1u);
    seconds(1.1);
    EXPECT_EQ(eng().sceneName(), "Last");
    EXPECT_TRUE(AdController::statics().loadNextScene.empty());
    EXPECT_EQ(logCount(kNoListener1), 0);
    // Two scene changes have passed while game time never moved.
    EXPECT_DOUBLE_EQ(eng().time().time(), 0.0);
}

TEST_F(SceneAdvanceTest, WithoutAnActiveListenerTwoLinesAreLoggedAndTheSceneStays) {
    struct Case {
        const char* scene;
        bool hideListener;
    };
    // Lonely has no listener from the start. Opening has one that is switched off after its first
    // frame, so a listener must leave the list when it is deactivated, not just when it is
    // destroyed.
    const Case cases[] = {{"Lonely", false}, {"Opening", true}};
    for (const Case& c : cases) {
        logStart = Log::capturedCount();
        ASSERT_TRUE(eng().loadSceneNow(c.scene));
        frames(1);
        if (c.hideListener) eng().world().findByPath("Loader")->setActive(false);
        // Three times the delay still gives exactly two lines, so the hook fires once per opening
        // and does not repeat each second.
        seconds(3.0);
        EXPECT_EQ(eng().sceneName(), c.scene);
        const auto lines = logLines();
        ASSERT_EQ(lines.size(), 2u) << c.scene;
        EXPECT_EQ(lines[0], kNoListener1);
        EXPECT_EQ(lines[1], kNoListener2);
    }
}

TEST_F(SceneAdvanceTest, TheLastSceneOfTheBuildHasNoNextOneAndStays) {
    ASSERT_TRUE(eng().loadSceneNow("Lonely"));
    SceneObject* loader = eng().world().createObject("Loader");
    // The listener joins after the scene has loaded but before the second is up, so the hook finds
    // it.
    loader->addComponent<SceneLoadingScript>();
    seconds(2.0);
    EXPECT_EQ(eng().sceneName(), "Lonely");
    // The listener asks for the index after this scene's own, which the build does not have. The
    // space after the 4 keeps 40 and the like from matching.
    EXPECT_EQ(logCount("Scene with build index 4 "), 1);
    EXPECT_EQ(logCount(kNoListener1), 0);
}

}  // namespace pr::test
