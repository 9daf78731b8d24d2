// Flag parsing: every flag and value form, and the refusals.
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace pr::test {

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
}

TEST(CommandLineTest, RefusesUnknownFlagsAndBadValues) {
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
    };
    for (const auto& args : bad) {
        CommandLine cl;
        std::string err;
        EXPECT_FALSE(CommandLine::parse(args, cl, err)) << args[0];
        EXPECT_FALSE(err.empty());
    }
}

}  // namespace pr::test
