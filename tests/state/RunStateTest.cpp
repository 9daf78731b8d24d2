// The run state and the level record belong to one engine and are reached from scripts by class-static paths.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "state/Preferences.h"
#include "state/RunState.h"
#include "tests/engine/ScriptFixture.h"

namespace pr::test {

// Checks that the run state and the level record live as long as one engine, and that scripts and
// C++ see the same values. Each script is a list of lines given to run(), which returns 0 when
// they all hold and 1 for a single line that fails, with the reason in out. Values are set on one
// side and read on the other.
class RunStateTest : public ScriptFixture {};

TEST_F(RunStateTest, ANewEngineStartsTheGameAfresh) {
    RunState::current().envnumber = 3;
    RunState::current().score = 120;
    Preferences::Instance()._level = 7;
    startEngine("engine/data/core");
    EXPECT_EQ(RunState::current().envnumber, 0);
    EXPECT_EQ(RunState::current().score, 0);
    // Has to come before the next line, since Instance() creates the record that existing() only
    // looks for.
    EXPECT_EQ(Preferences::existing(), nullptr);
    EXPECT_EQ(Preferences::Instance().Level(), 1);
}

TEST_F(RunStateTest, ScriptsReachTheRunStateThroughTheClassesThatOwnIt) {
    EXPECT_EQ(run(R"(
start Alpha
set MainMenuUI.envnumber 2
set collisioncheck.score 40
set exitcardetect.carpass 3
expect MainMenuUI.envnumber == 2
expect collisioncheck.score == 40
expect exitcardetect.carpass == 3
expect ui._instance == none
)"),
              0)
        << out.str();
    EXPECT_EQ(RunState::current().envnumber, 2);
    EXPECT_EQ(RunState::current().score, 40);
    EXPECT_EQ(RunState::current().carpass, 3);
}

TEST_F(RunStateTest, TheLevelRecordIsReachedThroughItsAccessorAndAPropertyWriteSaves) {
    // Stored before the script touches the record, which loads it on first access.
    eng().store().setInt("level", 3);
    // Writing Level saves the whole record, so sword2Unlock appears in the store as 0. Writing the
    // field _score changes only memory, so the stored score stays 0 and not 5.
    EXPECT_EQ(run(R"(
expect Preferences._instance == none
expect Preferences.Instance.Level == 3
expect Preferences.Instance._levelUnlock == 1
set Preferences.Instance.Level 9999
expect store level 9999
expect store sword2Unlock 0
set Preferences.Instance._score 5
expect store score 0
)"),
              0)
        << out.str();
    EXPECT_EQ(Preferences::Instance().Level(), 9999);
    EXPECT_FALSE(eng().store().dirty());
}

TEST_F(RunStateTest, PlainClassesRefuseWhatTheyCannotDo) {
    struct Case {
        const char* line;
        const char* why;
    };
    // One line for each kind of refusal; 1.5 is refused because Level takes an int.
    const Case cases[] = {
        {"expect Preferences.Level == 1", "Preferences has no static 'Level'"},
        {"expect Preferences.Instance.Nope == 1", "no member 'Nope' on the Preferences record"},
        {"set Preferences.Instance 1", "this path cannot be written"},
        {"set Preferences.Instance.Level 1.5", "the member refused that value"},
        {"expect instances Preferences == 1", "there are 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(run(std::string(c.line) + "\n"), 1);
        EXPECT_NE(out.str().find(c.why), std::string::npos) << out.str();
    }
}

}  // namespace pr::test
