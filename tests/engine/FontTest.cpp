// Tests for the UI font: the baked atlas, layout in a box (alignment, wrapping, lines, UTF-8) and measuring.
#include "engine/render/Font.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/Log.h"

namespace pr {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr float kSize = 40;

// Baking takes a while, so the tests share one font.
const Font& font() {
    static const std::shared_ptr<Font> f = Font::loadDefault(PR_FONT_DIR);
    if (!f) throw std::runtime_error("the game's font did not load");
    return *f;
}

std::vector<GlyphQuad> layout(const std::string& text, const UiBox& box, const std::string& alignment = "upperLeft",
                              float size = kSize) {
    std::vector<GlyphQuad> out;
    font().layout(text, size, box, alignment, out);
    return out;
}

void expectSameQuads(const std::vector<GlyphQuad>& got, const std::vector<GlyphQuad>& want, float tolerance = 1e-3f) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(got[i].x0, want[i].x0, tolerance);
        EXPECT_NEAR(got[i].y0, want[i].y0, tolerance);
        EXPECT_NEAR(got[i].x1, want[i].x1, tolerance);
        EXPECT_NEAR(got[i].y1, want[i].y1, tolerance);
        EXPECT_EQ(got[i].u0, want[i].u0);
        EXPECT_EQ(got[i].v0, want[i].v0);
    }
}

// The union of the quads, each shrunk by the distance-field margin to about the glyph's ink.
UiBox inkOf(const std::vector<GlyphQuad>& quads, float size = kSize) {
    const float margin = 6.0f * size / 48.0f;
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const GlyphQuad& q : quads) {
        x0 = std::min(x0, q.x0 + margin), y0 = std::min(y0, q.y0 + margin);
        x1 = std::max(x1, q.x1 - margin), y1 = std::max(y1, q.y1 - margin);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

TEST(FontTest, BakesTheSystemFontIntoAPowerOfTwoAtlasTheQuadsPointInto) {
    const Font& f = font();
    auto pow2 = [](int v) { return v > 0 && (v & (v - 1)) == 0; };
    EXPECT_TRUE(pow2(f.atlasWidth()));
    EXPECT_TRUE(pow2(f.atlasHeight()));
    ASSERT_EQ(f.atlas().size(), std::size_t(f.atlasWidth()) * f.atlasHeight());
    // The middle of an 'I' is inside its stem; the quad's corner lies in the margin, well outside the outline.
    auto quads = layout("I", {0, 0, 500, 100});
    ASSERT_EQ(quads.size(), 1u);
    const GlyphQuad& q = quads[0];
    auto texel = [&](float u, float v) {
        const int x = std::clamp(int(u * f.atlasWidth()), 0, f.atlasWidth() - 1);
        const int y = std::clamp(int(v * f.atlasHeight()), 0, f.atlasHeight() - 1);
        return f.atlas()[std::size_t(y) * f.atlasWidth() + x];
    };
    EXPECT_GT(texel((q.u0 + q.u1) / 2, (q.v0 + q.v1) / 2), 200);
    EXPECT_LT(texel(q.u0, q.v0), 40);
    EXPECT_LT(q.u0, q.u1);
    EXPECT_LT(q.v0, q.v1);
    // The quad keeps the atlas image's shape: as many UI units per texel across as down.
    EXPECT_NEAR((q.x1 - q.x0) / ((q.u1 - q.u0) * f.atlasWidth()), (q.y1 - q.y0) / ((q.v1 - q.v0) * f.atlasHeight()),
                1e-4f);
    EXPECT_NEAR(f.edgeSoftness(kSize), 2 * f.edgeSoftness(kSize / 2), 1e-5f);
}

TEST(FontTest, AlignsTheTextAgainstTheEdgesOfItsBox) {
    struct Case {
        const char* alignment;
        int column, row;  // 0 left/upper, 1 centre/middle, 2 right/lower
    };
    const Case cases[] = {{"upperLeft", 0, 0},  {"upperCenter", 1, 0}, {"upperRight", 2, 0}, {"middleLeft", 0, 1},
                          {"center", 1, 1},     {"middleRight", 2, 1}, {"lowerLeft", 0, 2},  {"lowerCenter", 1, 2},
                          {"lowerRight", 2, 2}, {"sideways", 1, 1}};
    const UiBox box{100, 50, 600, 400};
    // Side bearings and the room above capitals or below descenders keep the ink a little off the edge.
    const float slack = 0.25f * kSize;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alignment);
        const UiBox ink = inkOf(layout("Hag", box, c.alignment));
        EXPECT_GE(ink.x, box.x - 1);
        EXPECT_LE(ink.xMax(), box.xMax() + 1);
        EXPECT_GE(ink.y, box.y - 1);
        EXPECT_LE(ink.yMax(), box.yMax() + 1);
        const float centreX = ink.x + ink.width / 2, centreY = ink.y + ink.height / 2;
        const float gotX[] = {ink.x, centreX, ink.xMax()}, wantX[] = {box.x, box.x + box.width / 2, box.xMax()};
        const float gotY[] = {ink.yMax(), centreY, ink.y}, wantY[] = {box.yMax(), box.y + box.height / 2, box.y};
        EXPECT_NEAR(gotX[c.column], wantX[c.column], slack);
        EXPECT_NEAR(gotY[c.row], wantY[c.row], slack);
    }
}

TEST(FontTest, WrapsBetweenWordsAtTheBoxWidthAsIfTheTextHadLineBreaks) {
    const float width = font().measure("one two three", kSize).width;
    struct Case {
        const char* text;
        float boxWidth;
        const char* asLines;
    };
    const Case cases[] = {
        {"one two three four five", width + 0.5f, "one two three\nfour five"},
        // Spaces at a break go with it; the spaces that lead a line stay.
        {"  one two three    four", font().measure("  one two three", kSize).width + 0.5f, "  one two three\nfour"},
        // A word wider than the box keeps a line of its own.
        {"a extraordinarily b", font().measure("a b", kSize).width, "a\nextraordinarily\nb"},
        {"one two\nthree four", font().measure("three", kSize).width + 0.5f, "one\ntwo\nthree\nfour"},
        {"one two three", width, "one two three"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const UiBox top{10, 0, c.boxWidth, 300}, wide{10, 0, 5000, 300};
        expectSameQuads(layout(c.text, top), layout(c.asLines, wide));
    }
}

TEST(FontTest, LineBreaksStepOneLineHeightDownAndCountInTheMeasuredHeight) {
    const UiBox box{0, 0, 500, 500};
    auto quads = layout("A\nB", box);
    ASSERT_EQ(quads.size(), 2u);
    const float lineStep = font().measure("A\nB", kSize).height - font().measure("A", kSize).height;
    EXPECT_GT(lineStep, kSize);
    EXPECT_LT(lineStep, 1.5f * kSize);
    EXPECT_NEAR(quads[0].y1 - quads[1].y1, lineStep, 1e-3f);
    EXPECT_NEAR(quads[0].x0, quads[1].x0, 0.15f * kSize);
    // Empty lines still take their room, also the last one.
    EXPECT_EQ(font().measure("A\n", kSize).height, font().measure("A\nB", kSize).height);
    EXPECT_EQ(font().measure("\n\n", kSize).height, font().measure("A\nB\nC", kSize).height);
    expectSameQuads(layout("A\r\nB", box), quads);
}

TEST(FontTest, BadUtf8BytesAndCharactersWithoutAGlyphDrawAsQuestionMarks) {
    const std::pair<std::string, std::string> cases[] = {
        {"a\xff"
         "b",
         "a?b"},
        // A sequence cut short, an overlong slash, a surrogate half, a value past U+10FFFF.
        {"a\xe2\x82", "a??"},
        {"\xc0\xaf!",
         "??"
         "!"},
        {"\xed\xa0\x80", "???"},
        {"\xf4\x90\x80\x80", "????"},
        // Outside Latin-1 and control characters.
        {"\xe2\x82\xac 5", "? 5"},
        {"x\x01y", "x?y"},
        {"\xc2\x85", "?"},
    };
    const UiBox box{0, 0, 800, 200};
    for (const auto& [text, shown] : cases) {
        SCOPED_TRACE(shown);
        expectSameQuads(layout(text, box), layout(shown, box));
    }
    // Latin-1 letters have glyphs of their own.
    auto accented = layout("\xc3\xa9", box), question = layout("?", box);
    ASSERT_EQ(accented.size(), 1u);
    EXPECT_NE(accented[0].u0, question[0].u0);
}

TEST(FontTest, EmptyTextAndUnusableSizesDrawNothing) {
    const UiBox box{0, 0, 300, 100};
    std::vector<GlyphQuad> out(1);
    for (const char* text : {"", " ", "   \n  "}) font().layout(text, kSize, box, "center", out);
    font().layout("Hi", 0, box, "center", out);
    font().layout("Hi", -5, box, "center", out);
    font().layout("Hi", NAN, box, "center", out);
    EXPECT_EQ(out.size(), 1u);
    EXPECT_EQ(font().measure("", kSize), (UiBox{}));
    EXPECT_EQ(font().measure("Hi", NAN), (UiBox{}));
    EXPECT_EQ(font().measure("   ", kSize).width, 0.0f);
    EXPECT_GT(font().measure("   ", kSize).height, 0.0f);
}

TEST(FontTest, TheMeasuredBoxHoldsTheLaidOutText) {
    for (const char* text : {"Score: 1250", "AV Wa \xc3\x86ther", "Level 10\nLocked", "g"}) {
        SCOPED_TRACE(text);
        const UiBox m = font().measure(text, kSize);
        const UiBox box{30, 20, m.width, m.height};
        auto quads = layout(text, box, "upperLeft");
        // The measured width is enough: nothing wraps.
        expectSameQuads(quads, layout(text, {30, 20 + m.height - 1000, 5000, 1000}, "upperLeft"));
        // Exactly filled, the box leaves the vertical alignments no room to differ.
        expectSameQuads(layout(text, box, "lowerLeft"), quads);
        expectSameQuads(layout(text, box, "middleLeft"), quads);
        const UiBox ink = inkOf(quads);
        EXPECT_GE(ink.x, box.x - 1);
        EXPECT_LE(ink.xMax(), box.xMax() + 1);
        EXPECT_GE(ink.y, box.y - 1);
        EXPECT_LE(ink.yMax(), box.yMax() + 1);
    }
    // Kerning is part of both: "AV" is narrower than its letters apart.
    EXPECT_LT(font().measure("AV", kSize).width, font().measure("A", kSize).width + font().measure("V", kSize).width);
    EXPECT_NEAR(font().measure("Hi", 2 * kSize).width, 2 * font().measure("Hi", kSize).width, 1e-3f);
}

TEST(FontTest, AMissingOrCorruptFontFileGivesNullAndOneLogLine) {
    const fs::path dir = fs::temp_directory_path() / ("pr-font-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ifstream real(kSystemFont, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(real)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 100000u);
    const std::pair<const char*, std::string> files[] = {
        {"empty.ttf", ""},
        {"text.ttf", "this is not a font at all, just some words"},
        {"cut.ttf", bytes.substr(0, 5000)},
        {"half.ttf", bytes.substr(0, bytes.size() / 2)},
        {"noTables.ttf", bytes.substr(0, 4) + std::string(8, '\0')},
    };
    Log::setEchoStderr(false);
    for (const auto& [name, content] : files) {
        SCOPED_TRACE(name);
        std::ofstream(dir / name, std::ios::binary) << content;
        const std::size_t before = Log::capturedCount();
        EXPECT_EQ(Font::load(dir / name), nullptr);
        auto lines = Log::capturedSince(before);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(name), std::string::npos) << lines[0];
    }
    const std::size_t before = Log::capturedCount();
    EXPECT_EQ(Font::load(dir / "missing.ttf"), nullptr);
    EXPECT_EQ(Log::capturedSince(before).size(), 1u);
    Log::setEchoStderr(true);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace pr
