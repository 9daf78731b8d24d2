// The script words on analytics events: expect event with its parameter pairs, expect noevent, and mark.
#include <gtest/gtest.h>

#include "engine/script/ScriptParser.h"
#include "tests/engine/ScriptFixture.h"

namespace pr::test {
namespace {

// Checks the script words that look for analytics events, against three events sent before each
// test: level_start with level 1, sdk, then level_start with level 2. A cursor ties the lines of a
// script together: a matching expect event moves it past the event found, mark moves it past
// everything sent so far, and each later line sees only what follows it. The order of lines in a
// script therefore decides its result.
class AnalyticsScriptTest : public ScriptFixture {
protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        auto& a = eng().analytics();
        a.send("level_start", {{"level", "1"}}, 0.0);
        // Keys and values with dots, spaces and equals signs, to exercise the quoting rules.
        a.send("sdk", {{"0.1.0", "Net_True"}, {"mode", "x y"}, {"k=v", "a=b"}, {"blank", ""}}, 0.0);
        a.send("level_start", {{"level", "2"}}, 0.0);
    }
};

TEST_F(AnalyticsScriptTest, PairsAreOneWordSplitAtTheFirstEqualsSignOutsideQuotes) {
    ScriptLine l;
    std::string err;
    ASSERT_TRUE(ScriptParser::splitLine(R"(expect event "sdk" "0.1.0"="Net_True" a=b "x"y)", l, err));
    EXPECT_EQ(l.words, (std::vector<std::string>{"expect", "event", "sdk", "0.1.0", "=", "Net_True", "a=b", "x", "y"}));
    // A true entry means the word follows the one before it with no space between: the equals
    // sign, Net_True and y here. This is what lets separately quoted parts be joined into a pair
    // again, while an unquoted a=b is one word from the start.
    EXPECT_EQ(l.glued, (std::vector<bool>{false, false, false, false, true, true, false, false, true}));
}

TEST_F(AnalyticsScriptTest, ExpectEventFindsTheFirstMatchAfterTheCursor) {
    struct Case {
        const char* script;
        int status;
        const char* printed;
    };
    // Matching level=2 takes the cursor past the last event, so a search for level=1 after it
    // finds nothing, though that event was sent. Unquoted k=v=a=b splits at the first equals sign
    // into key k and value v=a=b, which no event has; quoting "k=v" keeps the key whole.
    const Case cases[] = {
        {"expect event level_start", 0, ""},
        {"expect event \"level_start\" \"level\"=\"2\"\nexpect noevent level_start", 0, ""},
        {"expect event level_start level=2\nexpect event level_start level=1", 1,
         "FAIL line 2: expect event level_start level=1: no events since the last match"},
        {"expect event level_start\nexpect event level_start\nexpect event level_start", 1, "FAIL line 3:"},
        {R"(expect event "sdk" "0.1.0"="Net_True" "mode"="x y")", 0, ""},
        {"expect event sdk 0.1.0=Net_True mode=\"x y\"", 0, ""},
        {R"(expect event sdk "k=v"="a=b" blank="")", 0, ""},
        {"expect event sdk k=v=a=b", 1, "no such event"},
        {"expect event sdk \"k=v\"=a=b blank=", 0, ""},
        {R"(expect event "sdk" "0.1.0"="Net_False")", 1,
         R"(FAIL line 1: expect event "sdk" "0.1.0"="Net_False": no such event since the last match; the closest sdk )"
         R"(had "0.1.0"="Net_True" "mode"="x y" "k=v"="a=b" "blank"="")"},
        {"expect event level_end", 1,
         "no level_end event since the last match; there were: level_start, sdk, level_start"},
        {"expect noevent level_start", 1, "it was sent 2 time(s) since the last match"},
        {"expect noevent level_end", 0, ""},
        {"mark\nexpect noevent level_start\nexpect noevent sdk", 0, ""},
        {"mark\nexpect event sdk", 1, "no events since the last match"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(run(c.script), c.status) << out.str();
        EXPECT_NE(out.str().find(c.printed), std::string::npos) << out.str();
    }
}

TEST_F(AnalyticsScriptTest, MarkMovesTheEventCursorToNow) {
    ScriptRunner r(eng(), out);
    // Adds a word that sends an event while the script runs, as the events from SetUp all come
    // before its first line. The check for one argument guarantees that words[1] exists when the
    // action runs.
    ASSERT_TRUE(
        r.commands().add({"send", "", "send NAME", [](const ScriptLine& l, std::string&) { return l.args() == 1; },
                          [](ScriptSession& s, const ScriptLine& l) {
                              s.engine().analytics().send(l.words[1], {}, 0.0);
                              return true;
                          }}));
    // Finding b moves the cursor past a as well, so expect noevent a passes although a was sent
    // after the mark. The last b is found because it is sent after the second mark.
    EXPECT_EQ(r.runText("mark\nsend a\nsend b\nexpect event b\nexpect noevent a\nmark\nexpect noevent b\nsend b\n"
                        "expect event b\n",
                        "t.script"),
              0)
        << out.str();
}

TEST_F(AnalyticsScriptTest, MalformedLinesShowTheUsage) {
    // A pair needs both a key and an equals sign, the event name cannot itself be part of a pair,
    // and noevent takes exactly one name.
    for (const char* script : {"expect event", "expect event level_start level", "expect event level_start =1",
                               "expect event level_start \"level\"", "expect event \"level_start\"=x", "expect noevent",
                               "expect noevent a b"}) {
        SCOPED_TRACE(script);
        EXPECT_EQ(run(script), 2);
        EXPECT_NE(out.str().find("usage: expect "), std::string::npos) << out.str();
        // This text is also contained in noevent "NAME", so one check fits the usage of either
        // word.
        EXPECT_NE(out.str().find("event \"NAME\""), std::string::npos) << out.str();
    }
}

}  // namespace
}  // namespace pr::test
