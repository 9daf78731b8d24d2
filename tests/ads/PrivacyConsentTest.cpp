// The consent gate: shown until accepted, remembered across restarts, quit stores nothing, the policy link.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ads/PrivacyPolicyController.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "tests/engine/EngineFixture.h"

namespace pr::test {

namespace fs = std::filesystem;

// Drives the consent scene through a freshly built engine for each start, so calling start again
// in one test plays the part of restarting the game. A test calls start, then openGate, then
// clicks buttons under Canvas/Panel, and reads the outcome from the scene name, the panel's active
// state, the PolicyAgreed value in the store or the links caught in launched. The folder in
// dataDir carries an answer from one start to the next, and only when start is given true.
class PrivacyConsentTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The process id and the test name together keep tests that run side by side from sharing
        // a store.
        dataDir = fs::temp_directory_path() / ("pr-consent-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a folder left by an earlier run that died could otherwise
        // supply a stored answer.
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        fs::remove_all(dataDir);
    }
    // A fresh start of the game over the consent scene; STORED keeps the store on disk between starts.
    void start(bool stored = false) {
        EngineOptions o;
        o.assetRoot = std::string(PR_TEST_DATA) + "/ads/data/consent";
        if (stored) o.dataDir = dataDir;
        // The old engine is gone before the new one is built, so whatever it saves on the way out
        // is on disk when the next one reads the folder.
        engine.reset();
        engine.emplace(o);
        // The launcher sits in the engine's platform and is lost with it, so each start installs
        // it again. It records the link, reports success and opens no browser.
        eng().platform().setUrlLauncher([this](const std::string& url) {
            launched.push_back(url);
            return true;
        });
        // Moves the log mark past the lines logged while the engine was being built.
        logStart = Log::capturedCount();
    }
    // Loads the gate's scene and runs its first frame; an accepted gate has moved on by the frame's end.
    void openGate() {
        ASSERT_TRUE(eng().loadSceneNow("Consent"));
        frames(1);
    }
    SceneObject* panel() { return eng().world().findByPath("Canvas/Panel"); }
    // A failed ASSERT here leaves only this helper, so the calling test carries on with the button
    // not clicked.
    void click(const std::string& button) {
        Button* b = eng().world().findByPath("Canvas/Panel/" + button)->getComponent<Button>();
        ASSERT_TRUE(b->clickable()) << button;
        b->click();
    }

    fs::path dataDir;
    std::vector<std::string> launched;
};

TEST_F(PrivacyConsentTest, FirstStartAsksContinueIsStoredAndLaterStartsSkipTheGate) {
    start(true);
    openGate();
    // Two seconds of frames without input show that the gate waits for an answer and does not time
    // out.
    frames(120);
    EXPECT_EQ(eng().sceneName(), "Consent");
    ASSERT_TRUE(panel()->activeSelf());

    click("Continue");
    // The value and the hidden panel are visible as soon as the click returns, while the scene
    // change needs the next frame.
    EXPECT_EQ(eng().store().getInt("PolicyAgreed", 0), 1);
    EXPECT_FALSE(panel()->activeSelf());
    frames(1);
    EXPECT_EQ(eng().sceneName(), "Next");

    start(true);
    EXPECT_EQ(eng().store().getInt("PolicyAgreed", 0), 1);
    // The one frame inside openGate is enough for a stored answer to move the gate on, with no
    // click.
    openGate();
    EXPECT_EQ(eng().sceneName(), "Next");
}

TEST_F(PrivacyConsentTest, QuitRightAfterContinueKeepsTheAnswer) {
    start(true);
    openGate();
    click("Continue");
    // The app quits before another frame: neither a scene change nor the store's own flush has run.
    eng().platform().quit();
    // Still dirty means that the answer is in memory only. The next start destroys this engine, so
    // finding the answer afterwards shows that the store is written during that teardown.
    EXPECT_TRUE(eng().store().dirty());
    start(true);
    openGate();
    EXPECT_EQ(eng().sceneName(), "Next");
}

TEST_F(PrivacyConsentTest, OnlyAStoredOneCountsAsAccepted) {
    struct Case {
        bool present;
        int value;
        bool panelStays;
    };
    // The value must be exactly 1: with 2 or -1 stored the panel stays, so a plain nonzero check
    // would fail here. A missing key and a stored 0 behave alike.
    const Case cases[] = {{false, 0, true}, {true, 0, true}, {true, 2, true}, {true, -1, true}, {true, 1, false}};
    for (const Case& c : cases) {
        // Without a data folder nothing is saved, so no case can read the value set by the one
        // before.
        start();
        if (c.present) eng().store().setInt("PolicyAgreed", c.value);
        openGate();
        frames(2);
        const std::string expectedScene = c.panelStays ? "Consent" : "Next";
        EXPECT_EQ(eng().sceneName(), expectedScene) << c.value;
        if (c.panelStays) {
            EXPECT_TRUE(panel()->activeSelf()) << c.value;
        }
    }
}

TEST_F(PrivacyConsentTest, QuitStoresNothingAndTheGateAsksAgain) {
    start(true);
    openGate();
    click("Quit");
    EXPECT_TRUE(eng().quitRequested());
    // Asking for the key itself tells an answer that was never stored from a stored 0, which
    // getInt with a default of 0 could not.
    EXPECT_FALSE(eng().store().has("PolicyAgreed"));
    start(true);
    openGate();
    frames(2);
    EXPECT_EQ(eng().sceneName(), "Consent");
    EXPECT_TRUE(panel()->activeSelf());
}

TEST_F(PrivacyConsentTest, PolicyLinkOpensThroughThePlatform) {
    start();
    openGate();
    click("Privacy");
    ASSERT_EQ(launched.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a starts-with
    // test.
    EXPECT_EQ(launched[0].rfind("https://", 0), 0u) << launched[0];
    EXPECT_EQ(launched[0], panel()->getComponent<PrivacyPolicyController>()->PrivacyPolicyLink);
    // The gate stays where it is.
    EXPECT_TRUE(panel()->activeSelf());
    EXPECT_FALSE(eng().store().has("PolicyAgreed"));
}

TEST_F(PrivacyConsentTest, BadPolicyLinksAreRefusedWithOneLine) {
    struct Case {
        const char* link;
        bool opens;
    };
    // The scheme is compared without regard to case but must be https, and something must follow
    // the slashes. A space or a line break in the path refuses the whole link; it is not cut off
    // at that point.
    const Case cases[] = {
        {"https://pendulumrush.example/privacy", true},
        {"HTTPS://pendulumrush.example/privacy", true},
        {"http://pendulumrush.example/PrivacyPolicy.html", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"https://", false},
        {"https://pendulumrush.example/a b", false},
        {"https://pendulumrush.example/\n; rm -rf ~", false},
        {"", false},
    };
    start();
    openGate();
    auto* gate = panel()->getComponent<PrivacyPolicyController>();
    for (const Case& c : cases) {
        launched.clear();
        // The mark moves for each link, so the count below covers one click: no line when the link
        // opens, one when it is refused.
        logStart = Log::capturedCount();
        // The link is changed on the live component after the scene has loaded, so the check has
        // to happen at the click and not once at load.
        gate->PrivacyPolicyLink = c.link;
        click("Privacy");
        EXPECT_EQ(launched.size(), c.opens ? 1u : 0u) << c.link;
        EXPECT_EQ(logLines().size(), c.opens ? 0u : 1u) << c.link;
    }
}

}  // namespace pr::test
