// The XML reader: feeds read by path, malformed, oversized and non-UTF-8 texts refused with one line, entities kept
// harmless.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/xml/XmlDocument.h"

namespace pr::test {

namespace {
// Drives the XML reader through its public calls: parse takes a text and either succeeds or fills
// an error string, then select follows a slash-separated path from the root and hands back
// elements to query for attributes, children and inner text. The feed below serves the two path
// tests, while the refusal, depth and entity tests run tables of small texts with a new document
// for each row. The size test reuses one document on purpose, so that anything left from an
// earlier parse would show.
const char* const kFeed = R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- the maker's other games -->
<games>
  <count id="3"/>
  <game id="1"><promoText>Roll &amp; jump</promoText><thumbURL>http://127.0.0.1/a.png</thumbURL><Link>L1</Link></game>
  <game id="2"><promoText>  spaced  </promoText><thumbURL></thumbURL><Link>L2</Link></game>
  <extra><game id="nested"/></extra>
  <game id="3" note=""><promoText><![CDATA[<b>bold</b>]]> and <i>more</i></promoText><Link>L3</Link></game>
</games>
)";

// Puts DEPTH elements one inside the other: 2 gives <a><a></a></a>. Each level costs 7 bytes, so
// 140000 levels make 980000 bytes, still under the size cap, and such a text is refused for its
// depth and not its length.
std::string nested(int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += "<a>";
    for (int i = 0; i < depth; ++i) s += "</a>";
    return s;
}

// An element without an id appears as "?", so it keeps its place in the list and spoils the
// comparison instead of going unnoticed.
std::vector<std::string> ids(const std::vector<XmlElement>& es) {
    std::vector<std::string> out;
    for (const XmlElement& e : es) out.push_back(e.attribute("id").value_or("?"));
    return out;
}
}  // namespace

TEST(XmlDocumentTest, AFeedReadsByPathInDocumentOrder) {
    XmlDocument doc;
    // Starts non-empty to prove that a successful parse clears the caller's string.
    std::string error = "stale";
    // With the byte-order mark some servers put first.
    ASSERT_TRUE(doc.parse("\xef\xbb\xbf" + std::string(kFeed), error)) << error;
    EXPECT_EQ(error, "");

    // The path names the root first and each step goes down to direct children only, so the game
    // inside extra is not among the three.
    const auto games = doc.select("games/game");
    EXPECT_EQ(ids(games), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(games[0].name(), "game");
    EXPECT_EQ(games[0].child("promoText")->innerText(), "Roll & jump");
    EXPECT_EQ(games[0].child("thumbURL")->innerText(), "http://127.0.0.1/a.png");
    EXPECT_EQ(games[1].child("promoText")->innerText(), "  spaced  ");
    EXPECT_EQ(games[1].child("thumbURL")->innerText(), "");
    // A missing child gives no value, whereas the empty thumbURL of game 2 is found and has empty
    // text. Callers can tell the two apart.
    EXPECT_FALSE(games[2].child("thumbURL").has_value());
    EXPECT_FALSE(games[2].child("link").has_value()) << "names are case-sensitive";
    EXPECT_EQ(games[2].child("Link")->innerText(), "L3");
    // Markup inside CDATA is plain text and keeps its angle brackets; the real <i> element adds
    // only the text it holds.
    EXPECT_EQ(games[2].child("promoText")->innerText(), "<b>bold</b> and more");
    // An attribute written as "" is present with an empty value, not absent.
    EXPECT_EQ(games[2].attribute("note"), std::optional<std::string>(""));
    EXPECT_FALSE(games[2].attribute("ID").has_value());

    const auto count = doc.select("games/count");
    ASSERT_EQ(count.size(), 1u);
    EXPECT_EQ(count[0].attribute("id"), std::optional<std::string>("3"));
    EXPECT_EQ(ids(doc.select("games/extra/game")), (std::vector<std::string>{"nested"}));
    EXPECT_EQ(doc.select("games").size(), 1u);
    EXPECT_EQ(doc.select("games").front().child("count")->innerText(), "");
}

TEST(XmlDocumentTest, PathsThatMissFindNothing) {
    XmlDocument doc;
    std::string error;
    ASSERT_TRUE(doc.parse(kFeed, error)) << error;
    // A path must match from the root, in exact case, to its last step. "count" misses because it
    // is a child of the root, and a leading, doubled or trailing slash makes an empty step that
    // matches nothing.
    for (const char* path : {"game", "count", "Games/game", "games/Game", "feed/games/game", "games/game/none", "",
                             "/games/game", "games//game", "games/game/", "games/count/x"})
        EXPECT_TRUE(doc.select(path).empty()) << path;
}

TEST(XmlDocumentTest, MalformedTextsAreRefusedWithOneLine) {
    struct Case {
        const char* name;
        std::string text;
        // Only a part of the expected message, because the rest may vary, such as the byte offset
        // after "not well-formed at byte".
        const char* why;
    };
    // Texts holding a NUL pass their length, since a string built from a bare literal ends at the
    // first NUL. "<games>ab", the NUL, "cd" and "</games>" make 9 + 1 + 2 + 8 = 20 bytes. Offsets
    // in the messages count from 0, so that NUL is byte 9.
    const std::vector<Case> cases = {
        {"empty", "", "the text is empty"},
        {"only blanks", " \n\t ", "no root element"},
        {"garbage", "this is not xml", "no root element"},
        {"unclosed tag", "<games><game></games>", "not well-formed at byte"},
        {"unclosed root", "<games><game/>", "not well-formed at byte"},
        {"broken tag", "<games><game id=1/></games>", "not well-formed at byte"},
        {"cut off", "<games><ga", "not well-formed at byte"},
        {"two roots", "<games/><games/>", "more than one root element"},
        {"text after the root", "<games/>trailing", "text outside the root element"},
        {"text before the root", "leading<games/>", "text outside the root element"},
        {"attribute twice", R"(<games><game id="1" id="2"/></games>)", "attribute 'id' given twice on <game>"},
        {"binary bytes", std::string("<games>\x01\x02\xff\xfe</games>"), "control byte 0x01 at byte 7"},
        {"NUL in the middle", std::string("<games>ab\0cd</games>", 20), "control byte 0x00 at byte 9"},
        {"NUL after the root", std::string("<games/>\0<x", 11), "control byte 0x00 at byte 8"},
        {"UTF-16", std::string("<\0g\0/\0>\0", 8), "control byte 0x00 at byte 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XmlDocument doc;
        std::string error;
        EXPECT_FALSE(doc.parse(c.text, error));
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix check.
        EXPECT_EQ(error.rfind("XML refused: ", 0), 0u) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        // A refused text must leave an empty document, even where a well-formed part came before
        // the error.
        EXPECT_TRUE(doc.select("games").empty());
    }
}

TEST(XmlDocumentTest, OnlyWellFormedUtf8IsTaken) {
    const char* const good[] = {
        "\xc2\x80",          // U+0080, the first two-byte one
        "\xc3\xa9",          // e acute
        "\xdf\xbf",          // U+07FF
        "\xe0\xa0\x80",      // U+0800, the first three-byte one
        "\xe2\x82\xac",      // euro sign
        "\xed\x9f\xbf",      // U+D7FF, just below the surrogates
        "\xee\x80\x80",      // U+E000, just above them
        "\xef\xbb\xbf",      // a byte order mark inside the text
        "\xef\xbf\xbd",      // the replacement character
        "\xf0\x90\x80\x80",  // U+10000, the first four-byte one
        "\xf0\x9d\x84\x9e",  // musical G clef
        "\xf4\x8f\xbf\xbf",  // U+10FFFF, the last code point
    };
    const char* const bad[] = {
        "\x80",                      // a continuation byte alone
        "\xbf\x80",                  // two of them
        "\xc0\xaf",                  // overlong '/'
        "\xc1\xbf",                  // overlong U+007F
        "\xe0\x80\xaf",              // overlong '/' in three bytes
        "\xe0\x9f\xbf",              // overlong U+07FF
        "\xf0\x80\x80\xaf",          // overlong '/' in four bytes
        "\xf0\x8f\xbf\xbf",          // overlong U+FFFF
        "\xed\xa0\x80",              // U+D800, a surrogate
        "\xed\xbf\xbf",              // U+DFFF, a surrogate
        "\xed\xa0\xbd\xed\xb2\xa9",  // a surrogate pair, as CESU-8 writes it
        "\xf4\x90\x80\x80",          // U+110000, past the last code point
        "\xf5\x80\x80\x80",          // a lead byte no code point has
        "\xf8\x88\x80\x80\x80",      // a five-byte form
        "\xfe",                      // never in UTF-8
        "\xff",                      // never in UTF-8
        "\xc3<",                     // cut: two-byte lead, then markup
        "\xe2\x82<",                 // cut after two of three
        "\xf0\x9d\x84<",             // cut after three of four
        "\xe9t\xe9",                 // Latin-1, not UTF-8
    };
    // Each sequence at every place within an eight-byte word, where the check takes its fast path.
    for (std::size_t pad = 0; pad < 9; ++pad) {
        const std::string before = "<games>" + std::string(pad, 'a');
        for (const char* seq : good) {
            SCOPED_TRACE(testing::PrintToString(std::string(seq)) + " after " + std::to_string(pad));
            XmlDocument doc;
            std::string error;
            ASSERT_TRUE(doc.parse(before + seq + "</games>", error)) << error;
            EXPECT_EQ(doc.select("games").at(0).innerText(), std::string(pad, 'a') + seq);
            ASSERT_TRUE(doc.parse("<games id=\"" + std::string(pad, 'a') + seq + "\"/>", error)) << error;
        }
        for (const char* seq : bad) {
            SCOPED_TRACE(testing::PrintToString(std::string(seq)) + " after " + std::to_string(pad));
            XmlDocument doc;
            std::string error;
            EXPECT_FALSE(doc.parse(before + seq + "</games>", error));
            EXPECT_EQ(error, "XML refused: invalid UTF-8 at byte " + std::to_string(before.size()));
            EXPECT_TRUE(doc.select("games").empty());
        }
    }
    // A sequence cut by the end of the text.
    XmlDocument doc;
    std::string error;
    EXPECT_FALSE(doc.parse("<games/>\xe2\x82", error));
    EXPECT_EQ(error, "XML refused: invalid UTF-8 at byte 8");
}

TEST(XmlDocumentTest, NestingIsCappedWithoutRecursion) {
    struct Case {
        int depth;
        bool ok;
    };
    // The deepest fits in the size cap: a recursive check would run out of stack there.
    for (const Case& c : {Case{1, true}, Case{XmlDocument::kMaxDepth, true}, Case{XmlDocument::kMaxDepth + 1, false},
                          Case{140000, false}}) {
        SCOPED_TRACE(c.depth);
        XmlDocument doc;
        std::string error;
        EXPECT_EQ(doc.parse(nested(c.depth), error), c.ok) << error;
        if (!c.ok) {
            // The number is spelled out, so changing kMaxDepth means changing this text too.
            EXPECT_EQ(error, "XML refused: elements nested deeper than 32");
        }
    }
    // Text deep inside counts as its element's depth, not one more.
    XmlDocument doc;
    std::string error;
    std::string text = nested(XmlDocument::kMaxDepth);
    // Each opening tag is 3 bytes, so this offset lies just behind the last one, inside the
    // innermost element. With 32 levels that is byte 96.
    text.insert(3 * XmlDocument::kMaxDepth, "deep");
    ASSERT_TRUE(doc.parse(text, error)) << error;
    EXPECT_EQ(doc.select("a").front().innerText(), "deep");
}

TEST(XmlDocumentTest, TheSizeCapHoldsAndHugeAttributesFitUnderIt) {
    const std::string head = "<games><game id=\"";
    const std::string tail = "\"/></games>";
    // Pads the id so that the whole text is exactly TOTAL bytes. Head and tail take 17 + 11 = 28
    // bytes, so 900 * 1024 = 921600 leaves an id of 921572. TOTAL must be at least 28, or the
    // unsigned subtraction wraps round.
    auto withAttribute = [&](std::size_t total) {
        return head + std::string(total - head.size() - tail.size(), 'x') + tail;
    };
    XmlDocument doc;
    std::string error;
    ASSERT_TRUE(doc.parse(withAttribute(900 * 1024), error)) << error;
    EXPECT_EQ(doc.select("games/game").front().attribute("id")->size(), 900u * 1024 - head.size() - tail.size());
    // The limit is inclusive: a text of exactly kMaxBytes, 1048576, passes and one more byte is
    // refused.
    EXPECT_TRUE(doc.parse(withAttribute(XmlDocument::kMaxBytes), error)) << error;
    EXPECT_FALSE(doc.parse(withAttribute(XmlDocument::kMaxBytes + 1), error));
    EXPECT_EQ(error, "XML refused: the text is 1048577 bytes, over the 1 MB limit");
    EXPECT_TRUE(doc.select("games").empty()) << "a refused text leaves nothing of the one before";
}

TEST(XmlDocumentTest, EntitiesDecodeOrStayAsWritten) {
    struct Case {
        const char* name;
        std::string text;
        std::string inner;
        std::string attribute;
    };
    // Known entities and character references are decoded in text and attributes alike, and &#xe9;
    // becomes the two UTF-8 bytes c3 a9. A name the reader doesn't know stays as written,
    // ampersand and semicolon included, and does not fail the parse.
    const std::vector<Case> cases = {
        {"predefined", R"(<a v="&lt;&gt;&amp;&quot;&apos;">&lt;&gt;&amp;&quot;&apos;</a>)", "<>&\"'", "<>&\"'"},
        {"character references", R"(<a v="&#65;&#x42;">&#65;&#x42;&#xe9;</a>)", "AB\xc3\xa9", "AB"},
        {"undefined entity", R"(<a v="&nope;">&nope; x</a>)", "&nope; x", "&nope;"},
        // A DOCTYPE is skipped: nothing it declares is fetched or expanded.
        {"external entity",
         "<!DOCTYPE a [<!ENTITY ext SYSTEM \"http://127.0.0.1:9/secret\"><!ENTITY file SYSTEM "
         "\"file:///etc/passwd\">]><a v=\"&ext;\">&ext;&file;</a>",
         "&ext;&file;", "&ext;"},
        {"exponential entity",
         "<!DOCTYPE a [<!ENTITY l0 \"lol\"><!ENTITY l1 \"&l0;&l0;&l0;&l0;&l0;&l0;&l0;&l0;&l0;&l0;\">"
         "<!ENTITY l2 \"&l1;&l1;&l1;&l1;&l1;&l1;&l1;&l1;&l1;&l1;\"><!ENTITY l3 \"&l2;&l2;&l2;&l2;&l2;&l2;&l2;&l2;\">]>"
         "<a v=\"&l3;\">&l3;</a>",
         "&l3;", "&l3;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XmlDocument doc;
        std::string error;
        ASSERT_TRUE(doc.parse(c.text, error)) << error;
        const XmlElement a = doc.select("a").front();
        EXPECT_EQ(a.innerText(), c.inner);
        EXPECT_EQ(a.attribute("v"), std::optional<std::string>(c.attribute));
    }
}

TEST(XmlDocumentTest, InnerTextGathersEveryDescendantAsWritten) {
    XmlDocument doc;
    std::string error;
    ASSERT_TRUE(doc.parse("<a> one <b>two<c> three </c></b><!-- not text --><?pi no?>\r\n<d/>four </a>", error))
        << error;
    // Text is joined in document order with its blanks kept. The comment and the processing
    // instruction add nothing, and the \r\n comes out as a single \n.
    EXPECT_EQ(doc.select("a").front().innerText(), " one two three \nfour ");
    EXPECT_EQ(doc.select("a/b").front().innerText(), "two three ");
    EXPECT_EQ(doc.select("a/d").front().innerText(), "");
}

}  // namespace pr::test
