// The stored balance only grows, and stops at the largest int instead of wrapping below zero.
#include <gtest/gtest.h>

#include <limits>

#include "engine/SettingsStore.h"
#include "state/CoinBalance.h"
#include "state/RunState.h"
#include "tests/engine/EngineFixture.h"

namespace pr::test {

namespace {
// Runs one table of sums through the two places that add to a total, the stored coin balance and
// the score of the current run, and expects both to stop at the largest int.
constexpr int kTop = std::numeric_limits<int>::max();

struct SumCase {
    int start, amount, sum;
};
// kTop - 10 plus 10 lands exactly on the top; kTop - 7 plus 10 would pass it by 3, and overflowing
// a signed int is undefined in C++.
const SumCase kSums[] = {
    {0, 10, 10}, {120, 100, 220}, {kTop - 10, 10, kTop}, {kTop - 7, 10, kTop}, {kTop, 100, kTop}, {-5, 10, 5},
};
}  // namespace

TEST(CoinBalanceTest, AddingStopsAtTheLargestInt) {
    for (const SumCase& c : kSums) {
        SettingsStore store;
        store.setInt(CoinBalance::kKey, c.start);
        CoinBalance::add(store, c.amount);
        EXPECT_EQ(CoinBalance::read(store), c.sum) << c.start << " + " << c.amount;
    }
}

class RunScoreTest : public EngineFixture {};

TEST_F(RunScoreTest, TheRunScoreStopsAtTheLargestInt) {
    // Started before the run state is first used, as that belongs to an engine.
    startEngine("engine/data/core");
    for (const SumCase& c : kSums) {
        RunState::current().score = c.start;
        RunState::current().addScore(c.amount);
        EXPECT_EQ(RunState::current().score, c.sum) << c.start << " + " << c.amount;
    }
}

}  // namespace pr::test
