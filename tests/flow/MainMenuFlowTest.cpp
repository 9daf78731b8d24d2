// The menu's panels, the timed start of a run, click sounds, the web links and the ads object.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "state/RunState.h"
#include "state/SoundChoice.h"
#include "tests/flow/MainMenuFixture.h"

namespace pr::test {

using MainMenuFlowTest = MainMenuFixture;

TEST_F(MainMenuFlowTest, PanelsStepForwardAndBackOneAtATime) {
    openMenu();
    click("Canvas/MenuPanel/Play");
    EXPECT_FALSE(shown("Canvas/MenuPanel"));
    EXPECT_TRUE(shown("Canvas/EnvironmentPanel"));
    // Starting with no environment is not possible: next only appears after an environment tap.
    EXPECT_FALSE(at("Canvas/EnvironmentPanel/Next")->getComponent<Button>()->clickable());
    click("Canvas/EnvironmentPanel/Env2");
    click("Canvas/EnvironmentPanel/Next");
    EXPECT_FALSE(shown("Canvas/EnvironmentPanel"));
    EXPECT_TRUE(shown("Canvas/PendulumPanel"));
    // Next hides itself along with its panel, so a later visit to the environment panel starts
    // without it and needs a fresh tap.
    EXPECT_FALSE(shown("Canvas/EnvironmentPanel/Next"));

    // Back is a single button outside the panels: here it steps from the pendulums to the
    // environments, and further down from the environments to the title.
    click("Canvas/Back");
    EXPECT_TRUE(shown("Canvas/EnvironmentPanel"));
    EXPECT_FALSE(shown("Canvas/PendulumPanel"));
    EXPECT_FALSE(shown("Canvas/EnvironmentPanel/Next"));
    // The tap brings Next up again, which gives the last check something to prove: Back has to
    // hide it too, not just the panel.
    click("Canvas/EnvironmentPanel/Env1");
    click("Canvas/Back");
    EXPECT_TRUE(shown("Canvas/MenuPanel"));
    EXPECT_FALSE(shown("Canvas/EnvironmentPanel"));
    EXPECT_FALSE(shown("Canvas/EnvironmentPanel/Next"));
}

TEST_F(MainMenuFlowTest, StartShowsTheLoadingPanelAndLoadsThePlaySceneFourGameSecondsLater) {
    openMenu();
    toPendulumPanel(2);
    click("Canvas/PendulumPanel/Start");
    EXPECT_FALSE(shown("Canvas/PendulumPanel"));
    EXPECT_TRUE(shown("Canvas/LoadingPanel"));
    frames(60);
    // Game time: a held clock holds the load too.
    eng().time().setTimeScale(0.0);
    // 600 held frames are far more than the whole wait, so a timer that ignored the time scale
    // would have loaded the scene by now.
    frames(600);
    eng().time().setTimeScale(1.0);
    // Only frames with a running clock count: 60 + 178 = 238, two short of the 240 that make four
    // seconds at 60 a second. The next 4 bring it to 242, just past it.
    frames(178);
    EXPECT_EQ(eng().sceneName(), "MainMenu");
    frames(4);
    EXPECT_EQ(eng().sceneName(), "GamePlay");
    EXPECT_EQ(RunState::current().envnumber, 2);
    // No pendulum was picked, so this is the menu's own reset of the 3 that SetUp left behind.
    EXPECT_EQ(RunState::current().pendulu_no, 0);
}

TEST_F(MainMenuFlowTest, ALockedPendulumNeverStartsARun) {
    openMenu(2999);
    toPendulumPanel();
    click("Canvas/PendulumPanel/Pick2");
    EXPECT_FALSE(startButton()->clickable());
    // Not even when the operation is reached without the button.
    menu()->start_btn();
    // 300 frames outlast the 240 of a real start, so a load that was wrongly scheduled would show
    // up here.
    frames(300);
    EXPECT_EQ(eng().sceneName(), "MainMenu");
    EXPECT_TRUE(shown("Canvas/PendulumPanel"));
    EXPECT_FALSE(shown("Canvas/LoadingPanel"));
}

TEST_F(MainMenuFlowTest, TheStoredSoundSwitchHoldsFromTheMenusFirstSound) {
    struct Case {
        std::optional<int> stored;
        bool heard;
    };
    // A missing key counts as on, and so does a nonzero value other than 1, such as 7; only 0
    // mutes.
    const Case cases[] = {{std::nullopt, true}, {1, true}, {0, false}, {7, true}};
    for (const Case& c : cases) {
        // The store outlasts a scene load, so the key is removed first or a case without a stored
        // value would inherit an earlier one.
        eng().store().remove(SoundChoice::kKey);
        if (c.stored) eng().store().setInt(SoundChoice::kKey, *c.stored);
        // The record is cleared before the load, not after it as openMenu does, because the music
        // is recorded during the load.
        eng().audio().clearRecord();
        ASSERT_TRUE(eng().loadSceneNow("MainMenu"));
        // The music starts as the menu is made, before its first frame.
        ASSERT_EQ(eng().audio().played().size(), 1u);
        // A muted sound is still recorded, at volume 0, so the switch shows in the volume and not
        // in the number of entries. In a failure message -1 stands for no stored value.
        EXPECT_EQ(eng().audio().played()[0].volume > 0.0f, c.heard) << (c.stored ? *c.stored : -1);
        EXPECT_EQ(eng().audio().muted(), !c.heard);
        frames(1);
        menu()->PlaySound();
        ASSERT_EQ(eng().audio().played().size(), 2u);
        EXPECT_EQ(eng().audio().played()[1].volume > 0.0f, c.heard);
    }
}

TEST_F(MainMenuFlowTest, ButtonsClickButLinksDoNot) {
    // Loaded directly because openMenu clears the record and would lose the music entry checked
    // next.
    ASSERT_TRUE(eng().loadSceneNow("MainMenu"));
    ASSERT_EQ(eng().audio().played().size(), 1u);
    const PlayedSound& music = eng().audio().played()[0];
    EXPECT_EQ(music.source, "Canvas/Menu");
    EXPECT_EQ(music.clip, "sounds/Menu");
    EXPECT_FALSE(music.oneShot);
    frames(1);
    eng().platform().setUrlLauncher([](const std::string&) { return true; });

    struct Case {
        const char* op;
        int arg;
        bool clicks;
    };
    // The order follows a real visit, with an environment and a pendulum chosen before the start.
    // No frame runs inside the loop, so the timed load cannot replace the menu between two calls.
    const Case cases[] = {{"play_btn", 0, true},  {"PlaySound", 0, true},     {"envslect_btn", 1, true},
                          {"next_btn", 0, true},  {"penduslec_btn", 1, true}, {"back_btn", 0, true},
                          {"start_btn", 0, true}, {"hideloadin", 0, false},   {"Facebook_Button", 0, false},
                          {"More_Fun", 0, false}, {"Rate_Us", 0, false}};
    for (const Case& c : cases) {
        eng().audio().clearRecord();
        // Operations are called by name, and the argument is passed even to those listed with 0.
        menu()->classInfo()->op(c.op)->call(menu(), c.arg);
        const auto& played = eng().audio().played();
        ASSERT_EQ(played.size(), c.clicks ? 1u : 0u) << c.op;
        if (!c.clicks) continue;
        EXPECT_EQ(played[0].clip, "sounds/Click") << c.op;
        EXPECT_TRUE(played[0].oneShot) << c.op;
        EXPECT_EQ(played[0].volume, 1.0f) << c.op;
    }
}

TEST_F(MainMenuFlowTest, LinksOpenTheirConfiguredAddressesAndRefuseBadOnes) {
    openMenu();
    std::vector<std::string> launched;
    eng().platform().setUrlLauncher([&launched](const std::string& url) {
        launched.push_back(url);
        return true;
    });
    click("Canvas/MenuPanel/Facebook");
    click("Canvas/MenuPanel/MoreFun");
    click("Canvas/MenuPanel/RateUs");
    const std::vector<std::string> want = {"https://pendulumrush.example/social",
                                           "https://pendulumrush.example/store/developer",
                                           "https://pendulumrush.example/rate?from=menu"};
    EXPECT_EQ(launched, want);

    // The https entry shows that the scheme alone is not enough: the space in it gets it refused
    // as well.
    for (const char* bad : {"javascript:alert(1)", "file:///etc/passwd", "", "https://x.example/a b",
                            "intent://pendulumrush.example#Intent;end"}) {
        menu()->facebookUrl = bad;
        menu()->Facebook_Button();
    }
    // Still the three from the clicks: none of the five bad addresses reached the launcher.
    EXPECT_EQ(launched.size(), 3u);
    EXPECT_EQ(logCount("Refused to open URL"), 5);
}

TEST_F(MainMenuFlowTest, FirstVisitClonesTheAdsObjectOnceAndEveryActivationAsksForTheBanner) {
    openMenu();
    ASSERT_TRUE(AdsManager::current());
    SceneObject& ads = AdsManager::current()->object();
    EXPECT_TRUE(ads.activeSelf());
    EXPECT_EQ(ads.transform().position().x, 0.0f);
    // Asking for the banner shows it once it exists: make it, let it load, hide it, and see each visit show it.
    AdmobAdListener* manager = AdmobAdListener::current();
    ASSERT_NE(manager, nullptr);
    manager->RequestBannerAd();
    frames(20);
    // Hiding the banner first means that a visible one afterwards can only come from the visit.
    // The manager is read again after the visit, so it has to survive a scene load.
    auto bannerShownBy = [&](auto&& visit) {
        manager->HideBannerAd();
        visit();
        return manager->bannerView->visible();
    };
    // Switching the menu object off and on activates it again without loading a scene; the second
    // visit below goes through a full load.
    EXPECT_TRUE(bannerShownBy([&] {
        at("Canvas/Menu")->setActive(false);
        at("Canvas/Menu")->setActive(true);
    }));

    // The facade lives on: the next visit asks it for the banner and clones nothing.
    EXPECT_TRUE(bannerShownBy([&] { openMenu(); }));
    EXPECT_EQ(instancesOf<AdsManager>(), 1);
}

TEST_F(MainMenuFlowTest, AMenuWithNothingLinkedStillWorks) {
    ASSERT_TRUE(eng().loadSceneNow("BareMenu"));
    frames(1);
    eng().platform().setUrlLauncher([](const std::string&) { return true; });
    // This scene has its menu at the root, so the fixture's menu(), which looks under Canvas,
    // cannot find it.
    MainMenuUI* bare = eng().world().findByPath("Menu")->getComponent<MainMenuUI>();
    EXPECT_EQ(AdsManager::current(), nullptr);
    EXPECT_EQ(RunState::current().pendulu_no, 0);
    // Coins go in before the operations run, since a pendulum that is still locked would not start
    // a run.
    eng().store().setInt("balance", 9000);
    // Each operation called gets 3, which becomes both the environment and the pendulum number
    // checked below.
    for (const OpInfo& op : bare->classInfo()->ops) {
        if (op.name != "hideloadin") op.call(bare, 3);
    }
    EXPECT_EQ(RunState::current().envnumber, 3);
    EXPECT_EQ(RunState::current().pendulu_no, 3);
    // One address for each of the three link operations.
    EXPECT_EQ(eng().platform().openedUrls().size(), 3u);
    // One frame more than the 240 of the four-second wait, which runs here without a loading panel
    // linked.
    frames(241);
    EXPECT_EQ(eng().sceneName(), "GamePlay");
}

}  // namespace pr::test
