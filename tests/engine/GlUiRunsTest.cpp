// How the UI's quads are cut into draws: in their order, large plain quads on the program that reads no texture, a
// picture with a texture of its own alone, pictures, texts and small plain bits in one shared run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gl/GlUiRuns.h"
#include "engine/render/Texture.h"

namespace pr::test {

namespace {
struct Quad {
    int mode;
    float area;
    bool own;
};

// Each run as "program:start+count", with '*' for a texture of its own.
std::string cut(const std::vector<Quad>& quads, const Texture& ownTexture) {
    GlUiRuns runs;
    runs.clear();
    for (const Quad& q : quads) runs.add(q.mode, q.area, q.own ? &ownTexture : nullptr);
    std::string out;
    for (const GlUiRuns::Run& r : runs.runs()) {
        const char* program = r.program == GlUiRuns::Program::plain ? "plain" : "any";
        out += std::string(out.empty() ? "" : " ") + program + (r.own ? "*" : "") + ":" + std::to_string(r.start) +
               "+" + std::to_string(r.count);
    }
    return out;
}
}  // namespace

TEST(GlUiRunsTest, EachKindOfQuadTakesItsOwnProgramInPlace) {
    const float small = 20.0f * 20.0f, large = GlUiRuns::kOwnProgramArea, screen = 1280.0f * 720.0f;
    struct Case {
        std::vector<Quad> quads;
        std::string runs;
    };
    const std::vector<Case> cases = {
        {{}, ""},
        // Pictures, plain bits and a text's glyphs share one draw, large pictures included.
        {{{1, small, false}, {0, small, false}, {2, small, false}, {1, large, false}}, "any:0+4"},
        // A full-screen flash over the HUD: its own plain draw, after the HUD.
        {{{1, small, false}, {2, small, false}, {0, screen, false}}, "any:0+2 plain:2+1"},
        // A dimming cover under a panel and its texts: the order stays as it was given.
        {{{0, screen, false}, {1, screen, false}, {2, small, false}, {0, large, false}, {2, small, false}},
         "plain:0+1 any:1+2 plain:3+1 any:4+1"},
        // Two large plain quads in a row share a draw.
        {{{0, large, false}, {0, screen, false}, {1, large, false}}, "plain:0+2 any:2+1"},
        // Just under the size: shared.
        {{{0, large - 1.0f, false}, {1, large - 1.0f, false}}, "any:0+2"},
        // A picture of its own is drawn alone, small or large, between the atlas runs.
        {{{1, small, false}, {1, small, true}, {1, screen, true}, {1, small, false}}, "any:0+1 any*:1+2 any:3+1"},
    };
    Texture own;
    for (const Case& c : cases) EXPECT_EQ(cut(c.quads, own), c.runs);
}

TEST(GlUiRunsTest, ClearStartsTheNextFrameAfresh) {
    GlUiRuns runs;
    runs.add(0, GlUiRuns::kOwnProgramArea, nullptr);
    runs.add(2, 1.0f, nullptr);
    runs.clear();
    runs.add(1, 1.0f, nullptr);
    ASSERT_EQ(runs.runs().size(), 1u);
    EXPECT_EQ(runs.runs()[0].start, 0u);
    EXPECT_EQ(runs.runs()[0].count, 1u);
    EXPECT_EQ(runs.runs()[0].program, GlUiRuns::Program::any);
}

}  // namespace pr::test
