// The menu's choices: pendulum unlocks from the stored balance, padlocks, previews, prices and environments.
#include <gtest/gtest.h>

#include <string>

#include "state/RunState.h"
#include "tests/flow/MainMenuFixture.h"

namespace pr::test {

using MainMenuSelectionTest = MainMenuFixture;

// The fixture leaves pendulum 3 chosen, so the zeros below also show that opening the menu resets
// the choice.
TEST_F(MainMenuSelectionTest, FreshStoreShowsZeroCoinsAndOnlyPendulumZeroIsOpen) {
    openMenu();
    EXPECT_EQ(RunState::current().pendulu_no, 0);
    EXPECT_EQ(menu()->tempcoins, 0);
    EXPECT_EQ(text("Canvas/Balance"), "0");
    EXPECT_EQ(text("Canvas/PendulumPanel/Price"), "0");
    EXPECT_TRUE(shown("Canvas/MenuPanel"));
    EXPECT_FALSE(shown("Canvas/EnvironmentPanel/Next"));
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(shown(preview(k)), k == 0) << k;
        // Padlock 0 exists but stays hidden, since pendulum 0 costs nothing.
        EXPECT_FALSE(shown(lock(k))) << k;
    }
    toPendulumPanel();

    struct Case {
        int tap;
        const char* price;
        bool startOpen;
    };
    // Pendulum 0 comes last to show that the start button opens again after three locked picks.
    const Case cases[] = {{1, "2000", false}, {2, "3000", false}, {3, "4000", false}, {0, "0", true}};
    for (const Case& c : cases) {
        click("Canvas/PendulumPanel/Pick" + std::to_string(c.tap));
        // The padlocks are brought in line with the choice once a frame, so a frame must pass
        // before they are checked.
        frames(1);
        EXPECT_EQ(RunState::current().pendulu_no, c.tap);
        EXPECT_EQ(text("Canvas/PendulumPanel/Price"), c.price);
        EXPECT_EQ(startButton()->interactable, c.startOpen) << c.tap;
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(shown(preview(k)), k == c.tap) << c.tap << " preview " << k;
            // Only the chosen pendulum's padlock shows; the other paid ones stay locked but
            // hidden.
            EXPECT_EQ(shown(lock(k)), k == c.tap && c.tap != 0) << c.tap << " lock " << k;
        }
    }
}

TEST_F(MainMenuSelectionTest, BalanceDecidesWhichPendulumsOpen) {
    const int prices[4] = {0, 2000, 3000, 4000};
    // The balances sit on both sides of each price: 1999 and 2000, 2999 and 3000, 3999 and 4000. A
    // balance equal to the price is enough.
    for (int balance : {0, 1999, 2000, 2500, 2999, 3000, 3999, 4000, 250000}) {
        SCOPED_TRACE("balance " + std::to_string(balance));
        // Loading the scene again brings back the padlocks that an earlier, larger or equal
        // balance removed.
        openMenu(balance);
        EXPECT_EQ(text("Canvas/Balance"), std::to_string(balance));
        toPendulumPanel();
        for (int tap = 0; tap < 4; ++tap) {
            click("Canvas/PendulumPanel/Pick" + std::to_string(tap));
            frames(1);
            // With 2500, pendulums 0 and 1 open and 2 and 3 stay shut.
            const bool open = balance >= prices[tap];
            EXPECT_EQ(RunState::current().pendulu_no, tap);
            EXPECT_EQ(startButton()->interactable, open) << "tap " << tap;
            EXPECT_EQ(startButton()->clickable(), open) << "tap " << tap;
            // Any tap removes the padlock of every paid pendulum the balance reaches.
            for (int k = 1; k < 4; ++k) {
                const bool locked = balance < prices[k];
                // With 2500, padlock 1 is gone from the first tap on, even though that tap is on
                // pendulum 0. Existence is settled first because a removed padlock has no shown
                // state to read.
                ASSERT_EQ(exists(lock(k)), locked) << "tap " << tap << " lock " << k;
                if (locked) {
                    EXPECT_EQ(shown(lock(k)), k == tap) << "tap " << tap << " lock " << k;
                }
            }
        }
        // Nothing is spent and nothing is stored by choosing.
        EXPECT_EQ(eng().store().getInt("balance", -1), balance);
    }
}

TEST_F(MainMenuSelectionTest, PadlocksFollowTheChosenPendulumEachFrameAndRemovedOnesAreSkipped) {
    openMenu(2500);
    struct Case {
        int chosen;
        bool lock2, lock3;
    };
    // 7 is no pendulum: the padlocks stay as the frame before left them.
    const Case cases[] = {{2, true, false}, {3, false, true}, {7, false, true}, {0, false, false}};
    for (const Case& c : cases) {
        // The choice is written straight to the run state, without a tap, so only the menu's frame
        // step can move the padlocks, and none has been removed yet.
        RunState::current().pendulu_no = c.chosen;
        frames(1);
        EXPECT_EQ(shown(lock(2)), c.lock2) << c.chosen;
        EXPECT_EQ(shown(lock(3)), c.lock3) << c.chosen;
    }
    toPendulumPanel();
    // A tap on the free pendulum still removes padlock 1, as 2500 covers its 2000.
    click("Canvas/PendulumPanel/Pick0");
    frames(1);
    ASSERT_FALSE(exists(lock(1)));
    // The choice now points at the removed padlock. The frames must pass over it and still keep
    // the other three hidden.
    RunState::current().pendulu_no = 1;
    frames(2);
    EXPECT_FALSE(exists(lock(1)));
    EXPECT_FALSE(shown(lock(0)));
    EXPECT_FALSE(shown(lock(2)));
    EXPECT_FALSE(shown(lock(3)));
}

TEST_F(MainMenuSelectionTest, EnvironmentChoiceOutlinesAndOutlivesTheVisit) {
    openMenu();
    click("Canvas/MenuPanel/Play");
    for (int env : {2, 3, 1}) {
        click("Canvas/EnvironmentPanel/Env" + std::to_string(env));
        EXPECT_EQ(RunState::current().envnumber, env);
        EXPECT_TRUE(shown("Canvas/EnvironmentPanel/Next"));
        // Next appears with the tap, but the outlines are checked only after a frame has run.
        frames(1);
        for (int o = 1; o <= 3; ++o)
            EXPECT_EQ(shown("Canvas/EnvironmentPanel/Outline" + std::to_string(o)), o == env) << env;
    }
    // One line for each tap, although a frame ran after every one of them.
    EXPECT_EQ(logCount("enviroment nuber2"), 1);
    EXPECT_EQ(logCount("enviroment nuber3"), 1);
    EXPECT_EQ(logCount("enviroment nuber1"), 1);

    click("Canvas/EnvironmentPanel/Env3");
    click("Canvas/EnvironmentPanel/Next");
    // Pendulum 2 is chosen, though not affordable, so that the next visit has a choice to forget.
    click("Canvas/PendulumPanel/Pick2");
    // The next visit keeps the environment, forgets the pendulum and waits for an environment tap.
    openMenu();
    EXPECT_EQ(RunState::current().envnumber, 3);
    EXPECT_EQ(RunState::current().pendulu_no, 0);
    // The outline comes from the kept number, while next stays hidden: a remembered environment
    // does not stand in for a tap.
    EXPECT_TRUE(shown("Canvas/EnvironmentPanel/Outline3"));
    EXPECT_FALSE(shown("Canvas/EnvironmentPanel/Outline1"));
    EXPECT_FALSE(shown("Canvas/EnvironmentPanel/Next"));
}

TEST_F(MainMenuSelectionTest, ButtonNumbersOutsideTheirRangeAreRefusedWithOneLine) {
    // 5000 covers every pendulum, so a refusal here cannot come from the price.
    openMenu(5000);
    // A known environment inside the range, so that a refused number overwriting it would be seen.
    RunState::current().envnumber = 2;
    struct Case {
        const char* op;
        int arg;
        const char* line;
    };
    // The numbers lie just outside the ranges, 1 to 3 for environments and 0 to 3 for pendulums.
    const Case cases[] = {{"envslect_btn", 0, "MainMenuUI: environment button passes 0"},
                          {"envslect_btn", 4, "MainMenuUI: environment button passes 4"},
                          {"penduslec_btn", -1, "MainMenuUI: pendulum button passes -1"},
                          {"penduslec_btn", 4, "MainMenuUI: pendulum button passes 4"}};
    for (const Case& c : cases) {
        menu()->classInfo()->op(c.op)->call(menu(), c.arg);
        EXPECT_EQ(logCount(c.line), 1) << c.op << " " << c.arg;
    }
    EXPECT_EQ(RunState::current().envnumber, 2);
    EXPECT_EQ(RunState::current().pendulu_no, 0);
    EXPECT_EQ(text("Canvas/PendulumPanel/Price"), "0");
    // A refused number does not count as an environment choice, so it must not bring up next.
    EXPECT_FALSE(shown("Canvas/EnvironmentPanel/Next"));
}

TEST_F(MainMenuSelectionTest, PendulumTapLogsTheChoiceAsItStandsAfterPendulumOne) {
    openMenu(5000);
    toPendulumPanel();
    // The line is written between settling pendulum 1 and pendulums 2 and 3.
    click("Canvas/PendulumPanel/Pick1");
    click("Canvas/PendulumPanel/Pick3");
    click("Canvas/PendulumPanel/Pick0");
    // The tap on 3 logs 1, because the choice still stands at 1 when the line is written and
    // becomes 3 only afterwards. The tap on 0 logs 0, so that choice is already settled by then.
    const std::vector<std::string> want = {"pendulu_no1", "pendulu_no1", "pendulu_no0"};
    std::vector<std::string> got;
    // Only lines that begin with the prefix are kept, in order, so other log lines do not disturb
    // the comparison.
    for (const std::string& l : logLines())
        if (l.rfind("pendulu_no", 0) == 0) got.push_back(l);
    EXPECT_EQ(got, want);
    EXPECT_EQ(RunState::current().pendulu_no, 0);
}

}  // namespace pr::test
