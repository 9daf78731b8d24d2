// The play HUD: texts, control buttons, panels, the time scale around pauses, fails and ads, buttons and loads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdmobAdListener.h"
#include "ads/AdsManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gameplay/collisioncheck.h"
#include "gameplay/exitcardetect.h"
#include "gameplay/ui.h"
#include "state/RunState.h"
#include "tests/engine/EngineFixture.h"

namespace pr::test {

// Drives the play HUD frame by frame and checks what a player would see or hear after a click, a
// fail or a count of passed cars. The common path is startRun() to load GamePlay and give the HUD
// its first frame, then click() or fail_F(), then checks on the time scale, panels, log and ad
// sandbox. Tests with ads call seatAds() once before the first load, because its objects survive
// scene loads, and staticAd() to set whether an interstitial is ready. RunState is shared with the
// HUD, so tests write scores and counts straight into it.
class HudTest : public EngineFixture {
protected:
    void SetUp() override {
        startEngine("gameplay/data/hud");
        logStart = Log::capturedCount();
    }

    // A scene-surviving ads facade and unit manager, as the menu leaves them for the play scene.
    AdmobAdListener* seatAds() {
        SceneObject* ads = eng().world().createObject("Ads");
        eng().keepAcrossScenes(ads);
        ads->addComponent<AdsManager>();
        return ads->addComponent<AdmobAdListener>();
    }
    // Closes any interstitial that is up and loads a fresh static one (READY) or leaves none loaded.
    void staticAd(AdmobAdListener* manager, bool ready) {
        eng().adSandbox().closeShownAd();
        if (manager->interstitialStatic) manager->interstitialStatic->destroy();
        manager->interstitialStatic.reset();
        if (!ready) return;
        manager->startRoutine("RequestStaticAd");
        frames(20);
        ASSERT_TRUE(manager->IsStaticAdAvailAble());
    }

    // A fresh run whose HUD has had its first frame.
    void startRun() {
        ASSERT_TRUE(eng().loadSceneNow("GamePlay"));
        frames(1);
        // Cleared after the load and first frame, so clicksHeard() and logCount() see just what
        // the test itself causes.
        eng().audio().clearRecord();
        logStart = Log::capturedCount();
    }
    bool shown(const std::string& path) { return at(path)->activeSelf(); }
    ui* hud() { return at("Canvas/Hud")->getComponent<ui>(); }
    double scale() { return eng().time().timeScale(); }
    void click(const std::string& path) {
        Button* b = at(path)->getComponent<Button>();
        ASSERT_TRUE(b->clickable()) << path;
        b->click();
    }
    // Sounds played since the run started that are not the HUD's full-volume click count as -1.
    int clicksHeard() {
        int n = 0;
        for (const PlayedSound& s : eng().audio().played()) {
            // One foreign sound spoils the whole result, so a return of 1 means one click and
            // nothing else.
            if (s.source != "Canvas/Hud" || s.clip != "sounds/Click" || !s.oneShot || s.volume != 1.0f) return -1;
            ++n;
        }
        return n;
    }
};

TEST_F(HudTest, TextsShowScoreAndPassedCountAsPlainNumbers) {
    struct Case {
        int score, passed;
        const char* scoreText;
        const char* passedText;
    };
    // 1250 rules out a thousands separator, 0 an empty text.
    const Case cases[] = {{40, 2, "40", "2"}, {0, 0, "0", "0"}, {1250, 4, "1250", "4"}};
    startRun();
    for (const Case& c : cases) {
        RunState::current().score = c.score;
        RunState::current().carpass = c.passed;
        frames(1);
        EXPECT_EQ(at("Canvas/GameplayPanel/Score")->getComponent<Text>()->text, c.scoreText);
        EXPECT_EQ(at("Canvas/GameplayPanel/Passed")->getComponent<Text>()->text, c.passedText);
    }
}

TEST_F(HudTest, FirstFrameShowsB1RunsTheClockAndPublishesTheHud) {
    // Starting from a stopped clock makes the 1.0 below prove that the load or the first frame
    // restarted it.
    eng().time().setTimeScale(0.0);
    ASSERT_TRUE(eng().loadSceneNow("GamePlay"));
    EXPECT_TRUE(shown("Canvas/GameplayPanel"));
    EXPECT_FALSE(shown("Canvas/B1"));
    EXPECT_EQ(ui::instance(), nullptr);
    frames(1);
    EXPECT_TRUE(shown("Canvas/B1"));
    EXPECT_EQ(scale(), 1.0);
    EXPECT_EQ(ui::instance(), hud());
}

TEST_F(HudTest, OnlyTheChosenPendulumsControlIsShown) {
    for (int chosen = 0; chosen < 4; ++chosen) {
        // Set before the load: the controls are checked with no frame run in between, so the
        // choice has to take effect while the scene loads.
        RunState::current().pendulu_no = chosen;
        ASSERT_TRUE(eng().loadSceneNow("GamePlay"));
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(shown("Canvas/GameplayPanel/Control" + std::to_string(i)), i == chosen) << chosen;
    }
    // A choice the scene has no button for hides them all and says so once.
    RunState::current().pendulu_no = 4;
    ASSERT_TRUE(eng().loadSceneNow("GamePlay"));
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(shown("Canvas/GameplayPanel/Control" + std::to_string(i)));
    EXPECT_EQ(logCount("ui: no control button for pendulum 4"), 1);
}

TEST_F(HudTest, PauseOrFailWithNoAdReadyFreezesAtOnce) {
    struct Case {
        bool fail;
        const char* panel;
    };
    for (const Case& c : {Case{false, "Canvas/PausePanel"}, Case{true, "Canvas/FailPanel"}}) {
        startRun();
        if (c.fail)
            hud()->fail_F();
        else
            click("Canvas/GameplayPanel/Pause");
        // No frame has run since the trigger, and without seatAds() there is no ad to wait for.
        EXPECT_EQ(scale(), 0.0) << c.panel;
        EXPECT_TRUE(shown(c.panel));
        EXPECT_FALSE(shown("Canvas/GameplayPanel"));
        EXPECT_FALSE(shown("Canvas/ViewingAd"));
    }
}

TEST_F(HudTest, AdReadyShowsTheNoticeForHalfASecondThenFreezes) {
    AdmobAdListener* ads = seatAds();
    for (bool fail : {false, true}) {
        staticAd(ads, true);
        startRun();
        if (fail)
            hud()->fail_F();
        else
            click("Canvas/GameplayPanel/Pause");
        const double before = eng().time().time();
        EXPECT_EQ(scale(), 1.0) << fail;
        EXPECT_TRUE(shown("Canvas/ViewingAd"));
        // At 60 frames a second, 20 frames are a third of a second, inside the half-second notice;
        // the 20 further down bring it to two thirds, past its end.
        frames(20);
        EXPECT_EQ(scale(), 1.0);
        EXPECT_TRUE(shown("Canvas/ViewingAd"));
        EXPECT_GT(eng().time().time(), before + 0.3);
        EXPECT_FALSE(eng().adSandbox().fullScreenShown());
        frames(20);
        EXPECT_EQ(scale(), 0.0);
        EXPECT_FALSE(shown("Canvas/ViewingAd"));
        EXPECT_FALSE(hud()->isInvoking("ShowAd"));
        // The facade has shown the loaded interstitial.
        EXPECT_TRUE(eng().adSandbox().fullScreenShown());
    }
}

TEST_F(HudTest, ResumeBringsPlayBackAndCancelsAnAdStillCounting) {
    AdmobAdListener* ads = seatAds();
    for (bool adReady : {false, true}) {
        staticAd(ads, adReady);
        startRun();
        click("Canvas/GameplayPanel/Pause");
        // Ten frames are a sixth of a second, so with an ad ready its half-second wait is still
        // running when Resume is clicked.
        frames(10);
        click("Canvas/PausePanel/Resume");
        // A full second, long enough for a ShowAd call left pending to freeze the clock and open
        // the ad.
        frames(60);
        EXPECT_EQ(scale(), 1.0) << adReady;
        EXPECT_TRUE(shown("Canvas/GameplayPanel"));
        EXPECT_FALSE(shown("Canvas/PausePanel"));
        EXPECT_FALSE(shown("Canvas/ViewingAd"));
        EXPECT_FALSE(eng().adSandbox().fullScreenShown());
    }
}

using HudButtonTest = HudTest;

TEST_F(HudButtonTest, EachButtonSetsTheClockLoadsItsSceneAndClicks) {
    struct Case {
        bool fromFail;
        const char* button;
        bool clickSound;
        // The scene loaded, or null when the button loads none.
        const char* loads;
        // The time scale right after the click and the frame after; then once the next scene has run a frame.
        double scaleNow, scaleLater;
    };
    // Restart leaves the clock at 0 until the new HUD's first frame sets it to 1. The menu buttons
    // set 1 at once; the main menu has no play HUD to do it later.
    const Case cases[] = {
        {false, "Canvas/PausePanel/Resume", true, nullptr, 1, 1},
        {false, "Canvas/Start", false, nullptr, 1, 1},
        {false, "Canvas/PausePanel/Restart", true, "GamePlay", 0, 1},
        {false, "Canvas/PausePanel/Menu", true, "MainMenu", 1, 1},
        {true, "Canvas/FailPanel/Restart", true, "GamePlay", 0, 1},
        {true, "Canvas/FailPanel/Menu", true, "MainMenu", 1, 1},
        {true, "Canvas/FailPanel/Back", true, "MainMenu", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        startRun();
        if (c.fromFail)
            hud()->fail_F();
        else
            click("Canvas/GameplayPanel/Pause");
        ASSERT_EQ(scale(), 0.0);
        // Turns null when its object is destroyed, which later tells a replaced scene from one
        // that stayed.
        Ref<ui> oldHud = hud();
        const int loads = eng().sceneLoadCount();
        click(c.button);
        EXPECT_EQ(clicksHeard(), c.clickSound ? 1 : 0);
        EXPECT_EQ(scale(), c.scaleNow);
        // A requested load is done by the end of this frame, but the new HUD has not had its first
        // frame, so the scale is still what the click left.
        frames(1);
        EXPECT_EQ(scale(), c.scaleNow);
        EXPECT_EQ(eng().sceneLoadCount(), loads + (c.loads ? 1 : 0));
        EXPECT_EQ(eng().sceneName(), c.loads ? c.loads : "GamePlay");
        EXPECT_EQ(oldHud.get() != nullptr, c.loads == nullptr);
        frames(1);
        EXPECT_EQ(scale(), c.scaleLater);
        if (eng().sceneName() == "GamePlay")
            EXPECT_EQ(ui::instance(), hud());
        else
            EXPECT_EQ(ui::instance(), nullptr);
    }
}

using HudPassLimitTest = HudTest;

TEST_F(HudPassLimitTest, FiveOrMorePassedCarsFailTheRunInThatFrame) {
    struct Case {
        const char* label;
        std::vector<int> counts;
        bool fails;
    };
    // The repeated 4 shows that staying one below the limit does not fail the run, and the jump
    // from 4 to 6 that the limit means at least five, not exactly five.
    const Case cases[] = {
        {"four", {3, 4, 4}, false},
        {"exactly five", {4, 5}, true},
        {"four straight to six", {4, 6}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Cleared before startRun(), so a 5 left by the case before cannot fail the new run in its
        // own first frame.
        RunState::current().carpass = 0;
        startRun();
        for (int n : c.counts) {
            RunState::current().carpass = n;
            frames(1);
        }
        // Logged when passed cars fail a run; a direct fail_F() does not log it, as the next test
        // shows.
        EXPECT_EQ(logCount("rigidbodyfal"), c.fails ? 1 : 0);
        EXPECT_EQ(shown("Canvas/FailPanel"), c.fails);
        EXPECT_EQ(shown("Canvas/GameplayPanel"), !c.fails);
        EXPECT_EQ(scale(), c.fails ? 0.0 : 1.0);
    }
}

TEST_F(HudPassLimitTest, ARunFailsOnceHoweverOftenItIsFailed) {
    AdmobAdListener* ads = seatAds();
    staticAd(ads, true);
    // Taken after the first request, so the later staticAd() call accounts for the one request
    // expected at the end.
    const std::size_t requestsBefore = eng().adSandbox().requests();
    startRun();
    RunState::current().carpass = 5;
    // The count is left at 5 for two seconds of frames, so a fail repeated per frame would log the
    // line many times.
    frames(120);
    EXPECT_EQ(logCount("rigidbodyfal"), 1);
    EXPECT_TRUE(eng().adSandbox().fullScreenShown());
    EXPECT_EQ(scale(), 0.0);
    // The forbidden strike's fail arriving later offers no second ad.
    staticAd(ads, true);
    hud()->fail_F();
    EXPECT_FALSE(shown("Canvas/ViewingAd"));
    EXPECT_FALSE(hud()->isInvoking("ShowAd"));
    // The second ad is still unspent, and the next run's fail is what shows it.
    EXPECT_TRUE(ads->IsStaticAdAvailAble());

    // And a run failed by a strike first does not fail again by passing.
    RunState::current().carpass = 0;
    startRun();
    hud()->fail_F();
    frames(40);
    EXPECT_TRUE(eng().adSandbox().fullScreenShown());
    RunState::current().carpass = 5;
    frames(60);
    // startRun() moved the log mark, so the line from the first run is not counted here.
    EXPECT_EQ(logCount("rigidbodyfal"), 0);
    // One fresh static unit per staticAd() above; the HUD itself asked for nothing.
    EXPECT_EQ(eng().adSandbox().requests(), requestsBefore + 1);
}

}  // namespace pr::test
