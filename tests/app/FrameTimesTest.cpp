// The web page's frame figures: the median of the last frames, and the worst of the start-up's.
#include "app/web/FrameTimes.h"

#include <gtest/gtest.h>

#include <vector>

namespace pr {
namespace {

// Feeds each row's frame times in milliseconds to a fresh FrameTimes and compares its figures
// after the last one; repeated and then build the rows long enough to cross the 120-frame limits.
struct Case {
    const char* what;
    std::vector<double> frames;
    double median;
    double longestEarly;
    std::size_t longestEarlyFrame;
};

std::vector<double> repeated(double ms, std::size_t n) {
    return std::vector<double>(n, ms);
}

std::vector<double> then(std::vector<double> a, const std::vector<double>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(FrameTimes, MedianAndStartUpStall) {
    // Frame numbers start at 1, with 0 for none, and the first of equal frames is named. In the
    // last row the 9 is frame 120, still in the start-up; the 50 is frame 121 and no longer
    // counts.
    const std::vector<Case> cases = {
        {"none yet", {}, 0, 0, 0},
        {"one", {5}, 5, 5, 1},
        {"an even count takes the middle two", {4, 1, 3, 2}, 2.5, 4, 1},
        {"one long frame moves no median", {2, 2, 40, 2, 2}, 2, 40, 3},
        {"only the last 120 count", then(repeated(30, 200), repeated(3, 120)), 3, 30, 1},
        {"a stall after the start-up is not the start-up's",
         then(then(repeated(2, 119), {9}), then({50}, repeated(2, 10))), 2, 9, 120},
    };
    for (const Case& c : cases) {
        FrameTimes t;
        for (double ms : c.frames) t.add(ms);
        EXPECT_DOUBLE_EQ(t.median(), c.median) << c.what;
        EXPECT_DOUBLE_EQ(t.longestEarly(), c.longestEarly) << c.what;
        EXPECT_EQ(t.longestEarlyFrame(), c.longestEarlyFrame) << c.what;
        EXPECT_EQ(t.count(), c.frames.size()) << c.what;
    }
}

}  // namespace
}  // namespace pr
