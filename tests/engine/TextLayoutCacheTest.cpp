// The text layout cache: an unchanged text is not laid out again, and a change to any of its inputs gives the new
// layout, never the old one.
#include "engine/ui/TextLayoutCache.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace pr::test {

namespace {
// Compares what TextLayoutCache returns with a layout made directly by the font, and uses
// layoutsDone to tell a reused layout from a new one. Input bundles the arguments of a layout
// call, so a test can alter one and leave the rest. Calls to the cache go between beginFrame and
// endFrame, and reuse shows only from one frame to the next. Both tests are skipped when no
// default font loads.
struct Input {
    std::string text = "Play again";
    float size = 40;
    UiBox box{100, 50, 300, 80};
    std::string alignment = "center";
};

std::vector<GlyphQuad> fresh(const Font& font, const Input& in) {
    std::vector<GlyphQuad> out;
    font.layout(in.text, in.size, in.box, in.alignment, out);
    return out;
}

// Exact equality is intended, as both sides come from the same inputs. ASSERT_EQ leaves only this
// helper on a size mismatch, which keeps the indexing in range while the calling test goes on.
void expectSame(const std::vector<GlyphQuad>& got, const std::vector<GlyphQuad>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].x0, want[i].x0);
        EXPECT_EQ(got[i].y0, want[i].y0);
        EXPECT_EQ(got[i].x1, want[i].x1);
        EXPECT_EQ(got[i].u0, want[i].u0);
        EXPECT_EQ(got[i].v1, want[i].v1);
    }
}
}  // namespace

TEST(TextLayoutCacheTest, AChangeToAnyInputGivesTheNewLayoutAndNoChangeGivesNoNewLayout) {
    std::shared_ptr<Font> font = Font::loadDefault(PR_FONT_DIR);
    if (!font) GTEST_SKIP() << "no system font";
    struct Case {
        const char* what;
        void (*change)(Input&);
    };
    const Case cases[] = {
        {"text", [](Input& in) { in.text = "Play agaim"; }},
        {"size", [](Input& in) { in.size = 41; }},
        {"box width (wraps the words)", [](Input& in) { in.box.width = 120; }},
        {"box position", [](Input& in) { in.box.y = 51; }},
        {"alignment", [](Input& in) { in.alignment = "upperLeft"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new cache for each case starts the count at zero: 1 after two equal frames, 2 after
        // the change.
        TextLayoutCache cache;
        Input in;
        cache.beginFrame();
        expectSame(cache.layout(*font, in.text, in.size, in.box, in.alignment), fresh(*font, in));
        cache.endFrame();
        cache.beginFrame();
        expectSame(cache.layout(*font, in.text, in.size, in.box, in.alignment), fresh(*font, in));
        cache.endFrame();
        EXPECT_EQ(cache.layoutsDone(), 1u);
        c.change(in);
        cache.beginFrame();
        expectSame(cache.layout(*font, in.text, in.size, in.box, in.alignment), fresh(*font, in));
        cache.endFrame();
        EXPECT_EQ(cache.layoutsDone(), 2u);
    }
}

// Two texts alternate within each frame, so a cache remembering only the latest text would lay out
// six times over three frames instead of twice.
TEST(TextLayoutCacheTest, EachTextOfAFrameKeepsItsOwnLayout) {
    std::shared_ptr<Font> font = Font::loadDefault(PR_FONT_DIR);
    if (!font) GTEST_SKIP() << "no system font";
    TextLayoutCache cache;
    Input a, b;
    b.text = "Best 120";
    b.box = {10, 600, 200, 40};
    for (int frame = 0; frame < 3; ++frame) {
        cache.beginFrame();
        expectSame(cache.layout(*font, a.text, a.size, a.box, a.alignment), fresh(*font, a));
        expectSame(cache.layout(*font, b.text, b.size, b.box, b.alignment), fresh(*font, b));
        cache.endFrame();
    }
    EXPECT_EQ(cache.layoutsDone(), 2u);
    // The first text gone: the second now takes the first slot, and is laid out there once.
    for (int frame = 0; frame < 2; ++frame) {
        cache.beginFrame();
        expectSame(cache.layout(*font, b.text, b.size, b.box, b.alignment), fresh(*font, b));
        cache.endFrame();
    }
    // Two earlier layouts plus one for the move to the first slot; the second frame of this loop
    // reuses that one.
    EXPECT_EQ(cache.layoutsDone(), 3u);
}

}  // namespace pr::test
