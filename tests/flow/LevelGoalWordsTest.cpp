// The goal words name only the terms a level uses, with the counts a player reads as the rules.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "flow/LevelGoalWords.h"
#include "flow/LevelJudge.h"

namespace pr::test {

// Fills a LevelJudge by hand, with no engine or scene, and compares the goal sentence, progress
// line and clock text made from it. A term set to 0 is left out, except maxShields, where 0 means
// no shields and -1 means no rule.
struct GoalCase {
    int targetScore, strikesNeeded;
    float surviveSeconds;
    int maxPassed, maxShields;
    const char* goal;
};

TEST(LevelGoalWordsTest, TheGoalSentenceNamesEachSetTerm) {
    const GoalCase cases[] = {
        {0, 0, 0.0f, 0, -1, ""},
        {30, 0, 0.0f, 0, -1, "Goal: score 30"},
        {0, 1, 0.0f, 1, -1, "Goal: strike 1 coin car, miss none"},
        {0, 5, 0.0f, 4, -1, "Goal: strike 5 coin cars, miss at most 3"},
        {0, 0, 1.0f, 0, 1, "Goal: survive 0:01, at most 1 shield"},
        {0, 0, 29.5f, 0, 2, "Goal: survive 0:30, at most 2 shields"},
        {400, 0, 90.0f, 2, 0, "Goal: score 400, survive 1:30, miss at most 1, no shields"},
        {1500, 0, 0.0f, 0, -1, "Goal: score 1500"},
    };
    for (const GoalCase& c : cases) {
        LevelJudge judge;
        judge.targetScore = c.targetScore;
        judge.strikesNeeded = c.strikesNeeded;
        judge.surviveSeconds = c.surviveSeconds;
        judge.maxPassed = c.maxPassed;
        judge.maxShields = c.maxShields;
        EXPECT_EQ(LevelGoalWords::goal(judge), c.goal) << c.goal;
    }
}

TEST(LevelGoalWordsTest, TheProgressLineShowsTheRunAgainstEachTerm) {
    LevelJudge judge;
    judge.targetScore = 120;
    judge.strikesNeeded = 5;
    judge.maxPassed = 4;
    judge.maxShields = 0;
    judge.surviveSeconds = 30.0f;
    judge.strikes = 2;
    judge.elapsed = 45.0f;
    // The clock stops at the time asked for; a shield taken under a no-shield rule is named as such.
    EXPECT_EQ(LevelGoalWords::progress(judge, 40, 1),
              "Score 40/120 \u00b7 Coin cars 2/5 \u00b7 Survive 0:30/0:30 \u00b7 Missed 1/3 \u00b7 No shields");
    judge.shields = 1;
    judge.maxShields = 3;
    judge.surviveSeconds = 0.0f;
    EXPECT_EQ(LevelGoalWords::progress(judge, 40, 1),
              "Score 40/120 \u00b7 Coin cars 2/5 \u00b7 Missed 1/3 \u00b7 Shields 1/3");
    // One miss allowed none; the numbers are grouped as everywhere else.
    judge.maxPassed = 1;
    judge.targetScore = 1500;
    EXPECT_EQ(LevelGoalWords::progress(judge, 1200, 0),
              "Score 1200/1500 \u00b7 Coin cars 2/5 \u00b7 No misses \u00b7 Shields 1/3");
    EXPECT_EQ(LevelGoalWords::progress(LevelJudge{}, 40, 1), "");
}

TEST(LevelGoalWordsTest, TheClockShowsWholeMinutesAndSeconds) {
    // Part seconds are dropped, so 9.99 shows 0:09, and negative times show as zero. 605.5 is 10 *
    // 60 + 5, hence 10:05.
    const std::pair<float, const char*> cases[] = {
        {0.0f, "0:00"}, {-3.0f, "0:00"}, {9.99f, "0:09"}, {60.0f, "1:00"}, {605.5f, "10:05"}};
    for (const auto& [seconds, shown] : cases) EXPECT_EQ(LevelGoalWords::clock(seconds), shown) << seconds;
}

}  // namespace pr::test
