// The 3D view's scale under runs of frame times: when it steps, and that it never flickers on the budget's edge.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/render/DynamicResolution.h"

namespace pr::test {

namespace {
// FRAMES of MS milliseconds each.
using FrameRun = std::pair<int, double>;

DynamicResolution::Settings settings() {
    DynamicResolution::Settings s;
    s.budgetMs = 7.0;
    s.minScale = 0.6f;
    s.maxScale = 1.0f;
    s.step = 0.1f;
    s.framesToLower = 20;
    s.framesToRaise = 90;
    return s;
}

// The scale after each run.
std::vector<float> play(const std::vector<FrameRun>& runs) {
    DynamicResolution r(settings());
    std::vector<float> path;
    for (auto [frames, ms] : runs) {
        for (int i = 0; i < frames; ++i) r.update(ms);
        path.push_back(r.scale());
    }
    return path;
}
}  // namespace

TEST(DynamicResolutionTest, FollowsSustainedFrameTimesOnly) {
    struct Case {
        std::string name;
        std::vector<FrameRun> runs;
        std::vector<float> path;
    };
    const std::vector<Case> cases = {
        {"within budget stays full", {{500, 6.0}}, {1.0f}},
        {"a short spike changes nothing", {{19, 12.0}, {1, 5.0}, {19, 12.0}}, {1.0f, 1.0f, 1.0f}},
        {"a sustained overrun steps down once", {{20, 9.0}}, {0.9f}},
        {"a long overrun stops at the least scale", {{200, 20.0}}, {0.6f}},
        // 6.5 ms at 0.9 would be 8 ms at 1: it stays down for good.
        {"near the budget it stays down", {{20, 9.0}, {1000, 6.5}}, {0.9f, 0.9f}},
        // 4 ms at 0.9 would be 4.9 ms at 1: it goes back up after a long run, not a short one.
        {"well under it steps up after a long run", {{20, 9.0}, {89, 4.0}, {1, 4.0}}, {0.9f, 0.9f, 1.0f}},
        {"an overrun in between restarts the count",
         {{20, 9.0}, {80, 4.0}, {1, 9.0}, {80, 4.0}},
         {0.9f, 0.9f, 0.9f, 0.9f}},
        {"steps one at a time", {{40, 9.0}, {90, 2.0}}, {0.8f, 0.9f}},
    };
    for (const Case& c : cases) {
        std::vector<float> got = play(c.runs);
        ASSERT_EQ(got.size(), c.path.size()) << c.name;
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.path[i], 1e-5) << c.name << ", run " << i;
    }
}

TEST(DynamicResolutionTest, AFrameOnTheEdgeNeverBouncesBetweenTwoScales) {
    // Frames cost 7.5 ms at full size and shrink with the pixel count: the scale must settle, not swing.
    DynamicResolution r(settings());
    int changes = 0;
    float last = r.scale();
    for (int i = 0; i < 5000; ++i) {
        double ms = 7.5 * r.scale() * r.scale();
        r.update(ms);
        if (r.scale() != last) ++changes;
        last = r.scale();
    }
    EXPECT_NEAR(r.scale(), 0.9f, 1e-5);
    EXPECT_EQ(changes, 1);
}

}  // namespace pr::test
