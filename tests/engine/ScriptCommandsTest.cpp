// Commands added from outside the engine: on one runner, or to the process-wide table at start-up.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/script/ScriptCommands.h"
#include "engine/script/ScriptRunner.h"
#include "engine/script/ScriptSession.h"
#include "engine/script/ScriptValue.h"
#include "engine/script/ScriptWords.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/TestProbe.h"

namespace pr::test {

namespace {
// Tests script commands that are added from outside, to one runner's own table or to the
// process-wide one. Each command pairs a shape check, whose refusal makes the script malformed
// (status 2), with a handler that acts on the session and whose failure gives status 1. The probe
// handlers look up the object "Target" in the engine's current world, so their scripts start scene
// Gamma before using them. Runners in one test share the fixture's engine and output buffer but
// not the commands added to each other.
TestProbe* target(ScriptSession& s) {
    SceneObject* o = s.engine().world().findByPath("Target");
    return o ? o->getComponent<TestProbe>() : nullptr;
}

// Added the way game code adds its commands: to the global table, while the program starts.
[[maybe_unused]] const bool kProbeLabelAdded = ScriptCommands::global().add(
    {"expect", "probelabel", "expect probelabel TEXT", [](const ScriptLine& l, std::string&) { return l.args() == 2; },
     [](ScriptSession& s, const ScriptLine& l) {
         TestProbe* p = target(s);
         // words[0] and words[1] are `expect` and `probelabel`, so the text to compare is
         // words[2]. With no probe in the scene the line fails too, showing an empty label instead
         // of reading through null.
         if (!p || p->label != l.words[2]) return s.fail(l, "the label is '" + (p ? p->label : "") + "'");
         return true;
     }});
}  // namespace

// run() takes the runner as a parameter, unlike the one in ScriptFixture, because commands have to
// be added between building the runner and running its script.
class ScriptCommandsTest : public EngineFixture {
protected:
    // poke N hits the probe N times; expect hits OP N compares its hits.
    void addProbeCommands(ScriptRunner& r) {
        EXPECT_TRUE(r.commands().add(
            {"poke", "", "poke N",
             [](const ScriptLine& l, std::string&) { return l.args() == 1 && ScriptWords::isInt(l.words[1]); },
             [](ScriptSession& s, const ScriptLine& l) {
                 TestProbe* p = target(s);
                 if (!p) return s.fail(l, "no probe to poke");
                 // `poke 2` calls hit() twice; an N of zero or less leaves the probe alone and
                 // still succeeds.
                 for (long i = 0; i < ScriptWords::integer(l.words[1]); ++i) p->hit();
                 return true;
             }}));
        EXPECT_TRUE(r.commands().add({"expect", "hits", "expect hits OP N",
                                      [](const ScriptLine& l, std::string&) {
                                          // `expect hits == 3` splits into four words, three of
                                          // them arguments. The count is tested first so that
                                          // words[2] and words[3] exist when they are read.
                                          return l.args() == 3 && ScriptWords::isCompareOp(l.words[2]) &&
                                                 ScriptWords::isInt(l.words[3]);
                                      },
                                      [](ScriptSession& s, const ScriptLine& l) {
                                          TestProbe* p = target(s);
                                          if (!p) return s.fail(l, "no probe");
                                          std::string why;
                                          if (!ScriptValue::compare(static_cast<double>(p->hits), l.words[2],
                                                                    ScriptWords::number(l.words[3]), why))
                                              return s.fail(l, "the probe has " + std::to_string(p->hits));
                                          return true;
                                      }}));
    }
    int run(ScriptRunner& r, const std::string& text, const std::string& file = "t.script") {
        // Emptied before each run, so the exact comparisons of out.str() see the latest script's
        // output and nothing from earlier ones.
        out.str("");
        return r.runText(text, file);
    }
    std::ostringstream out;
};

TEST_F(ScriptCommandsTest, ACommandAndAnExpectAddedToARunnerCheckTheirShapeAndRun) {
    {
        ScriptRunner r(eng(), out);
        addProbeCommands(r);
        EXPECT_EQ(run(r, "start Gamma\npoke 2\nexpect hits == 2\nexpect hits < 3\nexpect scene Gamma\n"), 0)
            << out.str();
        EXPECT_EQ(run(r, "poke 1\nexpect hits == 9\nexpect hits == 3\n"), 1) << out.str();
        EXPECT_NE(out.str().find("FAIL line 2: expect hits == 9: the probe has 3\n"), std::string::npos) << out.str();
        EXPECT_EQ(out.str().find("FAIL line 3"), std::string::npos) << out.str();
    }
    // The last case has the sub-command name in quotes, so it no longer selects `expect hits`. The
    // line falls to the general path form and is refused with that form's usage.
    const struct {
        const char* line;
        const char* usage;
    } bad[] = {
        {"poke", "poke N"},
        {"poke often", "poke N"},
        {"expect hits 2", "expect hits OP N"},
        {"expect hits ~ 2", "expect hits OP N"},
        {"expect \"hits\" 2", "expect PATH OP VALUE"},
    };
    for (const auto& c : bad) {
        ScriptRunner r(eng(), out);
        addProbeCommands(r);
        EXPECT_EQ(run(r, std::string("frames 1\n") + c.line + "\n"), 2) << c.line;
        EXPECT_EQ(out.str(), std::string("malformed script: t.script:2: usage: ") + c.usage + "\n") << c.line;
    }
}

TEST_F(ScriptCommandsTest, HandlersReachTheScriptFolderTheQuotesAndTheLogCursor) {
    ScriptRunner r(eng(), out);
    std::vector<std::string> files;
    ASSERT_TRUE(
        r.commands().add({"open", "", "open FILE", [](const ScriptLine& l, std::string&) { return l.args() == 1; },
                          [&files](ScriptSession& s, const ScriptLine& l) {
                              files.push_back(s.scriptFile(l.words[1]).string());
                              return true;
                          }}));
    // `quoted` runs parallel to `words`, which lets a shape check insist on quotes: `say "one"`
    // passes and `say one` is malformed.
    ASSERT_TRUE(r.commands().add({"say", "", "say \"TEXT\"",
                                  [](const ScriptLine& l, std::string&) { return l.args() == 1 && l.quoted[1]; },
                                  [](ScriptSession&, const ScriptLine& l) {
                                      Log::line(l.words[1]);
                                      return true;
                                  }}));
    ASSERT_TRUE(r.commands().add({"forget", "", "forget", nullptr, [](ScriptSession& s, const ScriptLine&) {
                                      // Puts the cursor after every line captured so far, so later
                                      // log expectations look at new lines only.
                                      s.setLogCursor(Log::capturedCount());
                                      return true;
                                  }}));
    // A relative name is joined to the folder of the script file, an absolute one is kept, and a
    // script named without a folder leaves the name as it is.
    EXPECT_EQ(run(r, "open a.json\nopen /abs/b.json\n", "suite/levels/t.script"), 0) << out.str();
    EXPECT_EQ(run(r, "open a.json\n"), 0) << out.str();
    EXPECT_EQ(files, (std::vector<std::string>{"suite/levels/a.json", "/abs/b.json", "a.json"}));

    // `expect nolog "two"` holds only because `forget` moved the cursor past that line.
    EXPECT_EQ(run(r, "say \"one\"\nexpect log \"one\"\nsay \"two\"\nforget\nexpect nolog \"two\"\n"), 0) << out.str();
    EXPECT_EQ(run(r, "say one\n"), 2);
    EXPECT_EQ(out.str(), "malformed script: t.script:1: usage: say \"TEXT\"\n");
}

TEST_F(ScriptCommandsTest, EachRunnerHasItsOwnTableAndNamesAreNeverTakenTwice) {
    ScriptRunner r(eng(), out);
    addProbeCommands(r);
    // `poke` was added just above, while `expect scene` and `wait` are in the table from the
    // start; add() answers false for all three.
    EXPECT_FALSE(
        r.commands().add({"poke", "", "poke", nullptr, [](ScriptSession&, const ScriptLine&) { return true; }}));
    EXPECT_FALSE(
        r.commands().add({"expect", "scene", "x", nullptr, [](ScriptSession&, const ScriptLine&) { return true; }}));
    EXPECT_FALSE(r.commands().add({"wait", "", "x", nullptr, [](ScriptSession&, const ScriptLine&) { return true; }}));
    // The name is free here. The refusal comes from the missing handler, as a null shape check
    // alone is accepted, for example for `lamp on` below.
    EXPECT_FALSE(r.commands().add({"idle", "", "idle", nullptr, nullptr}));

    ScriptRunner other(eng(), out);
    EXPECT_EQ(run(other, "poke 1\n"), 2);
    EXPECT_EQ(out.str(), "malformed script: t.script:1: unknown command 'poke'\n");

    // A name with sub-commands only lists them all when a line names none of them.
    ASSERT_TRUE(other.commands().add(
        {"lamp", "on", "lamp on", nullptr, [](ScriptSession&, const ScriptLine&) { return true; }}));
    ASSERT_TRUE(other.commands().add(
        {"lamp", "off", "lamp off", nullptr, [](ScriptSession&, const ScriptLine&) { return true; }}));
    EXPECT_EQ(run(other, "lamp on\nlamp dim\n"), 2);
    EXPECT_EQ(out.str(), "malformed script: t.script:2: usage: lamp on | lamp off\n");
}

TEST_F(ScriptCommandsTest, CommandsAddedAtStartUpReachEveryRunner) {
    EXPECT_TRUE(kProbeLabelAdded);
    for (int i = 0; i < 2; ++i) {
        ScriptRunner r(eng(), out);
        // Each pass builds a new runner and adds nothing to it, so `probelabel` can only come from
        // the global table.
        EXPECT_EQ(run(r, "start Gamma\nexpect probelabel target\nexpect probelabel other\n"), 1) << out.str();
        EXPECT_EQ(out.str(), "FAIL line 3: expect probelabel other: the label is 'target'\n1 expectation(s) failed\n");
    }
}

}  // namespace pr::test
