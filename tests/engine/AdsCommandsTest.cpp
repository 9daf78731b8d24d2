// The script words on the sandbox ad network: its settings, closing and watching the shown ad, and the refusals.
#include <gtest/gtest.h>

#include <string>

#include "engine/adsdk/SandboxAdNetwork.h"
#include "tests/engine/ScriptFixture.h"

namespace pr::test {

// Runs script text against the sandbox ad network and checks the returned status, the printed
// message and the network's state. The expected status is 0 when the lines pass, 1 when a line
// fails as it runs and 2 when a line is malformed. Tests that need an ad on screen put one up
// through the engine's ad service first, so the script acts on an ad it did not create.
class AdsCommandsTest : public ScriptFixture {
protected:
    // A loaded ad of the given kind, shown.
    std::shared_ptr<AdUnit> showLoaded(bool rewarded) {
        auto ad = rewarded ? eng().ads().createRewarded("r") : eng().ads().createInterstitial("i");
        ad->load(AdRequest{});
        // Loading finishes over later frames, so the engine has to run before the ad can be
        // checked and shown.
        frames(13);
        EXPECT_TRUE(ad->isLoaded());
        ad->show();
        EXPECT_TRUE(eng().adSandbox().fullScreenShown());
        return ad;
    }
};

TEST_F(AdsCommandsTest, SettingsApplyToTheNetwork) {
    // The quotes keep the space inside the adapter name; the part after the equals sign picks
    // Ready for 1 and NotReady for 0.
    EXPECT_EQ(run("ads adapters Beta=1 Alpha=0 \"Gamma Ads=1\"\nads fill off\nads latency 0.75\n"), 0) << out.str();
    // Held by reference, so the checks after the second script read the new values without
    // fetching the settings again.
    const SandboxSettings& s = eng().adSandbox().settings();
    EXPECT_EQ(s.adapters, (AdapterStatusMap{{"Beta", AdapterState::Ready},
                                            {"Alpha", AdapterState::NotReady},
                                            {"Gamma Ads", AdapterState::Ready}}));
    EXPECT_FALSE(s.fill);
    EXPECT_DOUBLE_EQ(s.latency, 0.75);
    EXPECT_EQ(run("ads fill on\nads latency 0\n"), 0) << out.str();
    EXPECT_TRUE(s.fill);
    EXPECT_DOUBLE_EQ(s.latency, 0.0);
}

TEST_F(AdsCommandsTest, RewardAndCloseActOnTheAdThatIsUpAndFailTheirLineWithoutOne) {
    // Both lines are reported, which shows that a failing line does not stop the ones after it.
    EXPECT_EQ(run("ads close\nads reward\n"), 1);
    EXPECT_NE(out.str().find("FAIL line 1: ads close: no full-screen ad is up"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("FAIL line 2: ads reward: no rewarded ad is up"), std::string::npos) << out.str();

    auto inter = showLoaded(false);
    EXPECT_EQ(run("ads reward\n"), 1);
    EXPECT_NE(out.str().find("not a rewarded one"), std::string::npos) << out.str();
    // Succeeds only because the refused reward left the interstitial up.
    EXPECT_EQ(run("ads close\n"), 0) << out.str();
    EXPECT_FALSE(eng().adSandbox().fullScreenShown());

    auto rewarded = showLoaded(true);
    bool earned = false;
    AdEvents e;
    // The flag is set from the main thread queue, not in the callback itself, so the script's wait
    // gives the engine frames to run it before the ad is closed.
    e.userEarnedReward = [&] { eng().mainThread().post([&] { earned = true; }); };
    rewarded->setEvents(e);
    EXPECT_EQ(run("ads reward\nwait 0.5\nads close\n"), 0) << out.str();
    EXPECT_TRUE(earned);
    EXPECT_FALSE(eng().adSandbox().fullScreenShown());
}

TEST_F(AdsCommandsTest, MalformedLinesAreRefusedWithTheirUsage) {
    // One bad pair refuses the whole line, as with Alpha=1 Beta=, and inf is refused although it
    // can be read as a floating-point number. A missing or unknown second word shows the adapters
    // usage.
    const struct {
        const char* line;
        const char* usage;
    } cases[] = {
        {"ads", "ads adapters NAME=0|1 ..."},
        {"ads show", "ads adapters NAME=0|1 ..."},
        {"ads adapters", "ads adapters NAME=0|1 ..."},
        {"ads adapters Alpha", "ads adapters NAME=0|1 ..."},
        {"ads adapters =1", "ads adapters NAME=0|1 ..."},
        {"ads adapters Alpha=2", "ads adapters NAME=0|1 ..."},
        {"ads adapters Alpha=1 Beta=", "ads adapters NAME=0|1 ..."},
        {"ads fill", "ads fill on|off"},
        {"ads fill maybe", "ads fill on|off"},
        {"ads latency", "ads latency SECONDS (a number, 0 or more)"},
        {"ads latency -1", "ads latency SECONDS (a number, 0 or more)"},
        {"ads latency inf", "ads latency SECONDS (a number, 0 or more)"},
        {"ads latency soon", "ads latency SECONDS (a number, 0 or more)"},
        {"ads reward now", "ads reward"},
        {"ads close 1", "ads close"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(run(c.line), 2);
        EXPECT_NE(out.str().find("usage: "), std::string::npos) << out.str();
        EXPECT_NE(out.str().find(c.usage), std::string::npos) << out.str();
    }
}

}  // namespace pr::test
