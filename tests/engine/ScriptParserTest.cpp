// The session script language: words, quotes, comments and the shape of each command.
#include <gtest/gtest.h>

#include "engine/script/ScriptParser.h"

namespace pr::test {

// Tests the script parser alone, without an engine or a scene. splitLine turns one line into words
// with a flag for each quoted word, and parse applies it to a whole text and checks each command's
// shape. The tests feed in tables of good and bad lines, and expect a refusal to give one message
// that starts with the script's name and line number. Whether a class, scene or key really exists
// is left to the runner.
TEST(ScriptParserTest, SplitsWordsQuotesAndComments) {
    ScriptLine l;
    std::string err;
    ASSERT_TRUE(ScriptParser::splitLine(R"(expect log "a # not comment \"q\"" # comment)", l, err));
    // The inner # and the escaped quotes stay in the third word because they are inside quotes;
    // the # after the closing quote starts a comment.
    ASSERT_EQ(l.words.size(), 3u);
    EXPECT_EQ(l.words[2], "a # not comment \"q\"");
    EXPECT_TRUE(l.quoted[2]);
    EXPECT_FALSE(l.quoted[0]);
    ScriptLine k;
    // A # in the middle of a word belongs to the word, which instance paths such as `ui#1.score`
    // depend on. It starts a comment where a new word would begin, as in `#note`.
    ASSERT_TRUE(ScriptParser::splitLine("set ui#1.score 5 #note", k, err));
    EXPECT_EQ(k.words, (std::vector<std::string>{"set", "ui#1.score", "5"}));
}

TEST(ScriptParserTest, BareAndQuotedNamesAreTheSame) {
    std::vector<ScriptLine> a, b;
    std::string err;
    ASSERT_TRUE(ScriptParser::parse("expect scene GamePlay", "t", a, err));
    ASSERT_TRUE(ScriptParser::parse("expect scene \"GamePlay\"", "t", b, err));
    // Only the words are compared; the quoted flags of the two lines differ.
    EXPECT_EQ(a[0].words, b[0].words);
}

TEST(ScriptParserTest, AcceptsEveryCommandForm) {
    const char* script = R"(# a comment line
store set balance 2000
store set name "Player One"
store del balance
store clear
platform kind Android
platform memory 1024
set MainMenuUI.envnumber 2
start
start GamePlay
wait 2.5
frames 10
call ui.pause_btn
call MainMenuUI.envslect_btn 3
click ui.restart
click MainMenuUI.penduslec_btn 1
press ui.hold
release ui.hold
key 8
key Space
keyup Space
tap 640 360
tap 10.5 -3
pointer down 1 2
pointer move 3 4
pointer up 5 6
screen 720 1280
screenshot shots/menu.png
screenshot "my shots/menu.png"
expect ui.score >= 10
expect gamecontrol.coins[0].active == true
expect scene MainMenu
expect timescale 0
expect store balance 10
expect store balance absent
expect clickable ui.pause_btn true
expect clickable MainMenuUI.penduslec_btn 2 false
expect instances failcar == 1
expect log "enviroment nuber1"
expect nolog "x"
expect logcount "x" 0
mark
print collisioncheck.score
)";
    std::vector<ScriptLine> lines;
    std::string err;
    EXPECT_TRUE(ScriptParser::parse(script, "ok.script", lines, err)) << err;
    // One entry per command: the comment on the first line adds none. A form added to the script
    // above has to raise this number.
    EXPECT_EQ(lines.size(), 42u);
}

TEST(ScriptParserTest, RefusesMalformedLinesWithTheirNumber) {
    // Among the edges: 4294967296 is 2^32, one more than 32 bits can hold, `+1` has a sign, and
    // `nan` and `inf` read as numbers but are no positions.
    const char* bad[] = {
        "frobnicate",
        "wait",
        "wait soon",
        "wait -1",
        "frames 1.5",
        "call ui.pause_btn +1",
        "call ui.pause_btn 4294967296",
        "store put a 1",
        "platform colour red",
        "set ui.score",
        "call uipause",
        "call ui.pause_btn x",
        "click ui.a.b",
        "expect ui.score ~ 3",
        "expect clickable ui.x maybe",
        "expect instances failcar = 1",
        "expect logcount \"x\" many",
        "expect log \"unterminated",
        "print",
        "mark now",
        "keyup",
        "tap 1",
        "tap x 2",
        "tap nan 2",
        "pointer press 1 2",
        "pointer down 1",
        "pointer move 1 inf",
        "screen 0 720",
        "screen 1280",
        "screen 1280.5 720",
        "screen 99999999999 720",
        "screenshot",
        "screenshot a b",
    };
    for (const char* line : bad) {
        std::vector<ScriptLine> lines;
        std::string err;
        std::string text = std::string("frames 1\n") + line + "\n";
        EXPECT_FALSE(ScriptParser::parse(text, "bad.script", lines, err)) << line;
        // rfind with start position 0 can match only at the beginning, so 0 means that the message
        // starts with this text. The 2 counts the valid `frames 1` before the bad line.
        EXPECT_EQ(err.rfind("bad.script:2: ", 0), 0u) << err;
    }
}

TEST(ScriptParserTest, SetTimescaleTakesAFiniteNumberOfZeroOrMore) {
    // With "timescale" in quotes the line is an ordinary path write, so the value x passes. Bare,
    // the word selects the special form, which wants exactly one finite number of 0 or more.
    const struct {
        const char* line;
        bool ok;
    } cases[] = {
        {"set timescale 0", true},     {"set timescale 0.5", true},  {"set timescale 3", true},
        {"set \"timescale\" x", true}, {"set timescale", false},     {"set timescale -1", false},
        {"set timescale nan", false},  {"set timescale inf", false}, {"set timescale fast", false},
        {"set timescale 1 2", false},
    };
    for (const auto& c : cases) {
        std::vector<ScriptLine> lines;
        std::string err;
        EXPECT_EQ(ScriptParser::parse(c.line, "t.script", lines, err), c.ok) << c.line;
        EXPECT_EQ(err, c.ok ? "" : "t.script:1: usage: set timescale VALUE (a number, 0 or more)") << c.line;
    }
}

TEST(ScriptParserTest, ScriptTimeIsBoundedAndCountedInPlainNumbers) {
    // Both limits are inclusive: `wait 1e6` passes and 1000000.5 does not, `frames 100000000`
    // passes and one more does not. Seconds may use an exponent, while a frame count must be bare
    // digits, so 1e3, 0x10, +5 and a quoted number with a leading space are refused.
    const struct {
        const char* line;
        bool ok;
    } cases[] = {
        {"wait 0", true},
        {"wait 2.5", true},
        {"wait 1e6", true},
        {"wait 1000000.5", false},
        {"wait 1e9", false},
        {"wait 1e19", false},
        {"wait inf", false},
        {"wait nan", false},
        {"wait -0.5", false},
        {"frames 0", true},
        {"frames 100000000", true},
        {"frames 100000001", false},
        {"frames 2147483648", false},
        {"frames -1", false},
        {"frames +5", false},
        {"frames 1e3", false},
        {"frames 0x10", false},
        {"frames \" 5\"", false},
    };
    for (const auto& c : cases) {
        std::vector<ScriptLine> lines;
        std::string err;
        EXPECT_EQ(ScriptParser::parse(std::string("start\n") + c.line, "t.script", lines, err), c.ok) << c.line;
        // A good line leaves err empty, so the prefix is not found and rfind gives npos; a bad one
        // must have it at position 0.
        EXPECT_EQ(err.rfind("t.script:2: usage: ", 0), c.ok ? std::string::npos : 0u) << err;
        EXPECT_EQ(err.find('\n'), std::string::npos) << err;
    }
}

}  // namespace pr::test
