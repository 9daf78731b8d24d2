// Flag parsing: every flag and value form, and the refusals.
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace pr::test {

// Feeds argument lists to CommandLine::parse and reads back either the filled fields or the error
// text. Accepted lists are checked field by field, including that flags not given stay unset;
// refused lists must return false with a message of one line. parse writes into the object it is
// handed, so most lists get a fresh one.
TEST(CommandLineTest, ReadsEveryFlag) {
    CommandLine cl;
    std::string err;
    ASSERT_TRUE(CommandLine::parse({"--headless", "--scene", "GamePlay", "--script", "a.script", "--seconds", "2.5",
                                    "--autoplay", "--data-dir", "/tmp/d", "--log", "/tmp/l", "--seed", "42"},
                                   cl, err))
        << err;
    EXPECT_TRUE(cl.headless);
    EXPECT_TRUE(cl.autoplay);
    EXPECT_EQ(*cl.scene, "GamePlay");
    EXPECT_EQ(*cl.script, "a.script");
    EXPECT_DOUBLE_EQ(cl.seconds, 2.5);
    EXPECT_EQ(*cl.dataDir, "/tmp/d");
    EXPECT_EQ(*cl.logFile, "/tmp/l");
    EXPECT_EQ(cl.seed, 42u);

    // These flags need a second list because a screenshot is refused together with --headless.
    CommandLine win;
    ASSERT_TRUE(CommandLine::parse(
        {"--screenshot", "s.png", "--size", "800x600", "--fullscreen", "--fps", "0", "--net", "offline"}, win, err))
        << err;
    EXPECT_EQ(*win.screenshot, "s.png");
    EXPECT_EQ(win.width, 800);
    EXPECT_EQ(win.height, 600);
    EXPECT_TRUE(win.fullscreen);
    // Zero is a valid frame rate, while -1 is refused below.
    EXPECT_EQ(win.fps, 0);
    // A flag that was not given stays empty instead of holding a default, so the caller can tell
    // the two apart.
    EXPECT_FALSE(win.renderScale.has_value());

    // A dot may lead or trail, as in .6 and 1. here. Both 0.25 and 1 are inside the range, while
    // 0.2 and 1.5 are refused in the other test.
    for (auto [text, scale] :
         {std::pair{"0.25", 0.25f}, std::pair{".6", 0.6f}, std::pair{"1", 1.0f}, std::pair{"1.", 1.0f}}) {
        CommandLine scaled;
        ASSERT_TRUE(CommandLine::parse({"--render-scale", text}, scaled, err)) << err;
        EXPECT_FLOAT_EQ(*scaled.renderScale, scale) << text;
    }

    CommandLine ads;
    ASSERT_TRUE(CommandLine::parse({"--ads-fill", "off", "--ads-latency", "0.5"}, ads, err)) << err;
    // An empty optional does not equal false, so this also proves that the flag was recorded.
    EXPECT_EQ(ads.adsFill, false);
    EXPECT_EQ(ads.adsLatency, 0.5);
    // The same object is parsed into again, and the later values replace the earlier ones. A
    // latency of 0 counts as given.
    ASSERT_TRUE(CommandLine::parse({"--ads-fill", "on", "--ads-latency", "0"}, ads, err)) << err;
    EXPECT_EQ(ads.adsFill, true);
    EXPECT_EQ(ads.adsLatency, 0.0);
    // This asks whether a value is present, not what it is: a CommandLine that has parsed nothing
    // has no opinion on filling ads.
    EXPECT_FALSE(CommandLine{}.adsFill);
    EXPECT_FALSE(CommandLine{}.adsLatency);
    EXPECT_EQ(win.netOnline, false);
    EXPECT_FALSE(cl.netOnline.has_value());

    CommandLine soak;
    ASSERT_TRUE(CommandLine::parse({"--sample-every", "60"}, soak, err)) << err;
    EXPECT_EQ(soak.sampleEvery, 60.0);
    EXPECT_FALSE(cl.sampleEvery.has_value());
}

TEST(CommandLineTest, RefusesUnknownFlagsAndBadValues) {
    // The list mixes missing values, malformed numbers, values out of range and flags that exclude
    // each other, such as a script with --net online. Some entries would be fine as numbers: 5e-1
    // is 0.5, a legal render scale, so it is refused for its form alone. The long seed has 23
    // digits, more than 64 bits can hold.
    const std::vector<std::vector<std::string>> bad = {
        {"--nope"},
        {"--seconds"},
        {"--seconds", "0"},
        {"--seconds", "nan"},
        {"--seconds", "1e99"},
        {"--seed", "1.5"},
        {"--seed", "99999999999999999999999"},
        {"--log", ""},
        {"headless"},
        {"--size", "1280"},
        {"--size", "10x10"},
        {"--size", "1280x720x"},
        {"--fps", "-1"},
        {"--fps", "fast"},
        {"--headless", "--screenshot", "a.png"},
        {"--render-scale"},
        {"--render-scale", "0.2"},
        {"--render-scale", "1.5"},
        {"--render-scale", "nan"},
        {"--render-scale", "half"},
        {"--ads-fill"},
        {"--ads-fill", "yes"},
        {"--ads-latency"},
        {"--ads-latency", "-1"},
        {"--ads-latency", "inf"},
        {"--ads-latency", "soon"},
        {"--net"},
        {"--net", "maybe"},
        {"--script", "a.script", "--net", "online"},
        // Numbers are plain decimals: no hex, exponent, sign, spaces or trailing letters.
        {"--seconds", "0x10"},
        {"--seconds", "1e3"},
        {"--seconds", "+5"},
        {"--seconds", " 5"},
        {"--seconds", "5 "},
        {"--seconds", "1..5"},
        {"--seconds", "."},
        {"--seed", "1e3"},
        {"--seed", "+3"},
        {"--seed", " 3"},
        {"--seed", "0x10"},
        {"--fps", "60abc"},
        {"--fps", "+60"},
        {"--fps", " 60"},
        {"--size", "+640x480"},
        {"--size", "640x 480"},
        {"--size", " 640x480"},
        {"--render-scale", "5e-1"},
        {"--render-scale", "+0.5"},
        {"--ads-latency", "0x1"},
        {"--ads-latency", "2e1"},
        {"--ads-latency", " 1"},
        {"--sample-every"},
        {"--sample-every", "0.5"},
        {"--sample-every", "often"},
        {"--sample-every", "6e1"},
    };
    for (const auto& args : bad) {
        // A fresh error string for each list means that a message found below was written by this
        // parse.
        CommandLine cl;
        std::string err;
        EXPECT_FALSE(CommandLine::parse(args, cl, err)) << testing::PrintToString(args);
        EXPECT_FALSE(err.empty());
        // The program prints the message as a single line, so it must not contain a break.
        EXPECT_EQ(err.find('\n'), std::string::npos) << err;
    }
}

}  // namespace pr::test
