// Tests for the seedable random source: repeatability, bounds and an even spread.
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace pr {
namespace {

std::vector<int> draws(std::uint64_t seed, int count) {
    Random::seed(seed);
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(Random::range(0, 1000));
    return out;
}

TEST(RandomTest, SameSeedSameSequence) {
    EXPECT_EQ(draws(7, 50), draws(7, 50));
    EXPECT_NE(draws(7, 50), draws(8, 50));
}

// Pinned values: replays recorded with a seed must stay valid across builds and standard libraries.
TEST(RandomTest, SequenceForAKnownSeedIsPinned) {
    EXPECT_EQ(draws(12345, 5), (std::vector<int>{346, 521, 285, 954, 996}));
}

TEST(RandomTest, RangeStaysInBoundsAndReachesBothEnds) {
    Random::seed(1);
    bool sawLo = false, sawTop = false;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        sawLo |= v == -3;
        sawTop |= v == 3;
    }
    EXPECT_TRUE(sawLo && sawTop);
}

TEST(RandomTest, EmptyRangeGivesLo) {
    EXPECT_EQ(Random::range(5, 5), 5);
    EXPECT_EQ(Random::range(5, -2), 5);
    EXPECT_EQ(Random::range(0, 1), 0);
}

TEST(RandomTest, WidestRangeDoesNotOverflow) {
    Random::seed(2);
    bool sawNegative = false, sawPositive = false;
    for (int i = 0; i < 200; ++i) {
        int v = Random::range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
        sawNegative |= v < 0;
        sawPositive |= v > 0;
    }
    EXPECT_TRUE(sawNegative && sawPositive);
}

// Fixed seed, so this is a fixed check rather than a flaky statistical one.
TEST(RandomTest, RangeSpreadsEvenly) {
    Random::seed(3);
    int counts[10] = {};
    for (int i = 0; i < 100000; ++i) ++counts[Random::range(0, 10)];
    for (int c : counts) {
        EXPECT_GT(c, 9500);
        EXPECT_LT(c, 10500);
    }
}

TEST(RandomTest, RangeFloatStaysInsideClosedRange) {
    Random::seed(4);
    float lowest = 10, highest = -10;
    for (int i = 0; i < 5000; ++i) {
        float v = Random::rangeFloat(-2.0f, 3.0f);
        ASSERT_GE(v, -2.0f);
        ASSERT_LE(v, 3.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    EXPECT_LT(lowest, -1.9f);
    EXPECT_GT(highest, 2.9f);
    EXPECT_EQ(Random::rangeFloat(1.5f, 1.5f), 1.5f);
}

}  // namespace
}  // namespace pr
