// The rate prompt holds game time at 0 while it is up and gives the scale back when it goes away.
#include <gtest/gtest.h>

#include <string>

#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "tests/engine/EngineFixture.h"

namespace pr::test {

// Checks who controls the time scale while Canvas/RatePrompt is up: the prompt holds it at 0,
// takes it back on the next frame if something else changes it, and leaves it at 1 when it is
// confirmed, hidden or unloaded. openPrompt sets the scale before loading the scene, so the prompt
// meets a scale it did not choose.
class RatePromptTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        startEngine("ads/data/rate");
    }
    double scale() { return eng().time().timeScale(); }
    void openPrompt(double scaleBefore) {
        eng().time().setTimeScale(scaleBefore);
        ASSERT_TRUE(eng().loadSceneNow("Rate"));
        frames(1);
    }
};

TEST_F(RatePromptTest, FreezesWhileOpenOverridesOtherScreensAndOkRunsTheGameAtFullSpeed) {
    // Starting from 0.5 still ends at 1.0 after Ok, so the earlier scale is not what comes back.
    for (double before : {1.0, 0.5}) {
        openPrompt(before);
        EXPECT_EQ(scale(), 0.0);
        // At scale 0 a frame adds exactly nothing, so game time can be compared for equality after
        // 60 frames.
        const double gameTime = eng().time().time();
        frames(60);
        EXPECT_EQ(eng().time().time(), gameTime);

        // A screen that sets the scale back is overridden on the next frame.
        eng().time().setTimeScale(1.0);
        frames(1);
        EXPECT_EQ(scale(), 0.0);

        // The Ref turns false once the object is destroyed, which a raw pointer could not show.
        // The scale is back when the click returns; the object is gone a frame later.
        Ref<SceneObject> prompt = eng().world().findByPath("Canvas/RatePrompt");
        Button* ok = eng().world().findByPath("Canvas/RatePrompt/Ok")->getComponent<Button>();
        ASSERT_TRUE(ok->clickable());
        ok->click();
        EXPECT_EQ(scale(), 1.0);
        frames(1);
        EXPECT_FALSE(prompt);
        EXPECT_EQ(scale(), 1.0);
        frames(30);
        EXPECT_GT(eng().time().time(), gameTime);
    }
}

TEST_F(RatePromptTest, PromptHiddenOrLeftWithoutOkDoesNotLeaveTheGameFrozen) {
    for (bool unload : {false, true}) {
        openPrompt(1.0);
        ASSERT_EQ(scale(), 0.0);
        if (unload)
            eng().loadScene("Other");
        else
            eng().world().findByPath("Canvas/RatePrompt")->setActive(false);
        // This frame carries out the queued scene change, or lets the hiding take effect, before
        // the scale is read.
        frames(1);
        EXPECT_EQ(scale(), 1.0) << (unload ? "unloaded" : "hidden");
    }
}

}  // namespace pr::test
