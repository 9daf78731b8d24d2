// The program's exit status and one-line messages for scripts, flags and headless runs.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace pr::test {

namespace fs = std::filesystem;

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests that run at the same time out of each other's
        // files. Ids get reused, so whatever an earlier process left under the same name is
        // removed first.
        dir = fs::temp_directory_path() / ("pr-program-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the game binary with ARGS; returns its exit status and keeps what it printed.
    int run(const std::string& args, const std::string& envPrefix = "") {
        // ARGS goes in unquoted so that the shell splits it into separate flags; callers must
        // quote paths themselves. The prefix comes before the binary, which lets "env NAME=value"
        // set up its environment. 2>&1 has to follow the file redirection, or error messages would
        // miss out.txt.
        std::string cmd = envPrefix + " '" + PR_BINARY + "' --data-dir '" + (dir / "data").string() + "' " + args +
                          " > '" + (dir / "out.txt").string() + "' 2>&1";
        int raw = std::system(cmd.c_str());
        std::ifstream in(dir / "out.txt");
        std::ostringstream ss;
        ss << in.rdbuf();
        output = ss.str();
        // std::system gives a wait status rather than an exit code, so the code has to be
        // unpacked. -1 stands for a command that did not exit normally, and matches no status the
        // tests expect.
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    std::string script(const std::string& text) {
        fs::path p = dir / "session.script";
        // The unnamed stream closes at the end of this statement, so the whole text is on disk
        // before the program starts. A second call in the same test overwrites the first script.
        std::ofstream(p) << text;
        return "--headless --script '" + p.string() + "'";
    }

    fs::path dir;
    std::string output;
};

TEST_F(ProgramTest, ScriptExitStatusTellsHeldFailedAndMalformed) {
    EXPECT_EQ(run(script("start Demo\nwait 0.5\nexpect scene Demo\n")), 0) << output;
    EXPECT_EQ(run(script("start Demo\nexpect scene Elsewhere\nexpect DemoSwing.passes == 7\n")), 1) << output;
    EXPECT_NE(output.find("FAIL line 2: expect scene Elsewhere"), std::string::npos) << output;
    EXPECT_NE(output.find("FAIL line 3: expect DemoSwing.passes == 7: the value is 0"), std::string::npos) << output;
    EXPECT_EQ(run(script("start Demo\nexpect scene\n")), 2) << output;
    EXPECT_NE(output.find("session.script:2: usage: expect scene NAME"), std::string::npos) << output;
    EXPECT_EQ(run("--headless --script '" + (dir / "missing.script").string() + "'"), 2);
}

TEST_F(ProgramTest, AScriptThatIsNoScriptOrAsksForEndlessTimeIsMalformedInOneLine) {
    fs::create_directories(dir / "folder.script");
    const std::string folder = "--headless --script '" + (dir / "folder.script").string() + "'";
    const struct {
        // Null: the script is a folder.
        const char* text;
        const char* says;
    } cases[] = {
        {nullptr, "cannot read the script"},
        {"", "no commands"},
        {"# only a comment\n\n", "no commands"},
        {"start Demo\nwait 1e9\n", "session.script:2: usage: wait SECONDS"},
        {"start Demo\nwait inf\n", "session.script:2: usage: wait SECONDS"},
        {"start Demo\nframes 2147483648\n", "session.script:2: usage: frames N"},
    };
    // The durations are refused when the script is read, not waited out: 2147483648 is one more
    // than a 32-bit signed int holds, and "inf" is a word that common number parsers accept.
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.text ? script(c.text) : folder), 2) << output;
        EXPECT_NE(output.find(c.says), std::string::npos) << output;
        // Exactly one newline means the message is complete and nothing, such as a usage text or a
        // second error, comes after it.
        EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
    }
}

TEST_F(ProgramTest, BadFlagsPrintUsageAndExitTwo) {
    // Each entry breaks a flag in its own way: unknown name, missing value, negative, word,
    // hexadecimal, exponent, trailing letters, plus sign. The inner quotes of the last one carry
    // its leading space through the shell.
    const char* bad[] = {"--frobnicate", "--seconds",   "--seconds -3", "--seconds soon",
                         "--seed x",     "--seed -1",   "--scene",      "--seconds 0x10",
                         "--seed 1e3",   "--fps 60abc", "--seconds +5", "--seconds ' 5'"};
    for (const char* args : bad) {
        EXPECT_EQ(run(std::string("--headless ") + args), 2) << args;
        // One line says what is wrong; the usage follows it.
        EXPECT_EQ(output.rfind("pendulum-rush: ", 0), 0u) << output;
        // The usage must begin right after the first newline. If it is missing, find gives npos,
        // which cannot equal the right-hand side: that is 0 without a newline and a small offset
        // with one.
        EXPECT_EQ(output.find("usage: pendulum-rush"), output.find('\n') + 1) << output;
    }
    EXPECT_EQ(run("--help"), 0);
    EXPECT_EQ(run("--version"), 0);
    EXPECT_EQ(output, "pendulum-rush " PR_VERSION "\n");
}

TEST_F(ProgramTest, UnknownStartSceneExitsTwoWithOneMessage) {
    EXPECT_EQ(run("--headless --scene NoSuchScene --seconds 1"), 2);
    EXPECT_NE(output.find("NoSuchScene"), std::string::npos);
}

TEST_F(ProgramTest, BadStartSceneFileExitsTwoNamingFileObjectAndMember) {
    fs::create_directories(dir / "assets/scenes");
    std::ofstream(dir / "assets/build.json") << R"({"scenes": ["Broken"]})";
    std::ofstream(dir / "assets/scenes/Broken.json")
        << R"({"objects": [{"name": "Car", "components": [{"type": "DemoSwing", "period": "slow"}]}]})";
    // Without --scene the program starts with the build list's scene, and Broken is the only one
    // there. PR_ASSETS points it at the scratch folder instead of the game's own assets.
    EXPECT_EQ(run("--headless --seconds 1", "env PR_ASSETS='" + (dir / "assets").string() + "'"), 2);
    EXPECT_NE(output.find("scenes/Broken.json: object 'Car': member 'DemoSwing.period': expected a number"),
              std::string::npos)
        << output;
    // Opening the file again empties it, so the second run meets a scene that fails at parsing,
    // before any object or member could be named.
    std::ofstream(dir / "assets/scenes/Broken.json") << "{ not json";
    EXPECT_EQ(run("--headless --seconds 1", "env PR_ASSETS='" + (dir / "assets").string() + "'"), 2);
    EXPECT_NE(output.find("scenes/Broken.json: not valid JSON"), std::string::npos) << output;
}

TEST_F(ProgramTest, ARefusedBuildListIsSaidInOneLine) {
    fs::create_directories(dir / "assets");
    const std::string env = "env PR_ASSETS='" + (dir / "assets").string() + "'";
    const char* lists[] = {"{ not json", R"({"scenes": 3})", R"({"scenes": ["../Demo"]})"};
    const char* runs[] = {"--headless --seconds 1", "--headless --scene Demo --seconds 1", nullptr};
    for (const char* list : lists) {
        std::ofstream(dir / "assets/build.json") << list;
        // The list is refused the same way whether the start scene comes from the list, from
        // --scene or from a script's "start".
        for (const char* args : runs) {
            // Null: a script run.
            EXPECT_EQ(run(args ? args : script("start\nwait 1\n"), env), 2) << list << output;
            EXPECT_EQ(output.rfind("Build list refused: build.json: ", 0), 0u) << output;
            EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
        }
    }
}

TEST_F(ProgramTest, ADrawingOverThePointCapStopsItsSceneWithOneLine) {
    fs::create_directories(dir / "assets/scenes");
    fs::create_directories(dir / "assets/textures");
    std::ofstream(dir / "assets/build.json") << R"({"scenes": ["Busy"]})";
    std::ofstream(dir / "assets/scenes/Busy.json")
        << R"({"objects": [{"name": "Badge", "components": [{"type": "Image", "sprite": "textures/Busy"}]}]})";
    std::ofstream busy(dir / "assets/textures/Busy.json");
    busy << R"({"width": 64, "height": 64, "shapes": [{"shape": "polygon", "points": [)";
    // Writes 80000 points, eight times the cap, each inside the 64 x 64 drawing: i = 10 gives [10,
    // 6], since 70 % 64 is 6. The comma goes before every point but the first, which keeps the
    // JSON valid, so the point count is what gets refused.
    for (int i = 0; i < 80000; ++i) busy << (i ? ", " : "") << "[" << i % 64 << ", " << (i * 7) % 64 << "]";
    busy << "]}]}";
    // This stream has a name and would stay open until the test ends. Without the close, the tail
    // could still sit in its buffer and the program would read a cut-off file.
    busy.close();
    EXPECT_EQ(run("--headless --seconds 1", "env PR_ASSETS='" + (dir / "assets").string() + "'"), 2);
    EXPECT_NE(output.find("textures/Busy.json"), std::string::npos) << output;
    EXPECT_NE(output.find("at most 10000 points"), std::string::npos) << output;
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
}

TEST_F(ProgramTest, HeadlessRunPlaysItsSecondsAndPrintsASummary) {
    EXPECT_EQ(run("--headless --scene Demo --seconds 2"), 0) << output;
    // 120 frames for 2 seconds means a headless run steps a fixed 60 frames per game second.
    EXPECT_NE(output.find("Run summary: 2 s of game time in 120 frames, scene Demo"), std::string::npos) << output;
}

TEST_F(ProgramTest, HeadlessRunPrintsASampleLineEveryGameMinuteWhenAsked) {
    EXPECT_EQ(run("--headless --scene Demo --seconds 150 --sample-every 60"), 0) << output;
    // Captures output by reference, so each call searches what the latest run printed.
    const auto at = [&](const char* time) { return output.find(std::string("Sample: ") + time + " s of game time, "); };
    EXPECT_NE(at("60"), std::string::npos) << output;
    EXPECT_NE(at("120"), std::string::npos) << output;
    // Samples fall on multiples of 60 s; the third would be at 180 s, past the end of a 150 s run.
    EXPECT_EQ(at("180"), std::string::npos) << output;
    EXPECT_NE(output.find(" kB resident, "), std::string::npos) << output;
    EXPECT_NE(output.find(" threads\n"), std::string::npos) << output;
}

TEST_F(ProgramTest, AutoplayWithoutSecondsPlaysOneWholeRunAndReportsIt) {
    // With no --seconds, the end of the bot's run ends the program, hence "run over" below. With a
    // time limit, as in the 600 s test at the end, the bot restarts and the reason is "time up".
    EXPECT_EQ(run("--headless --scene GamePlay --autoplay --seed 1"), 0) << output;
    EXPECT_NE(output.find(", failed: "), std::string::npos) << output;
    EXPECT_NE(output.find("ended: run over"), std::string::npos) << output;
}

TEST_F(ProgramTest, WithoutADisplayItSaysItRunsHeadless) {
    // env -u removes both variables, so the result is the same on a machine that has a display.
    EXPECT_EQ(run("--scene Demo --seconds 1", "env -u DISPLAY -u WAYLAND_DISPLAY"), 0);
    EXPECT_NE(output.find("No display found: running headless, the autoplay bot plays."), std::string::npos) << output;
}

TEST_F(ProgramTest, WithoutADisplayTheBotPlaysOneRunFromTheFirstScene) {
    EXPECT_EQ(run("--seed 1", "env -u DISPLAY -u WAYLAND_DISPLAY"), 0) << output;
    EXPECT_NE(output.find("scene GamePlay, score "), std::string::npos) << output;
    EXPECT_NE(output.find(", failed: "), std::string::npos) << output;
    EXPECT_NE(output.find("ended: run over"), std::string::npos) << output;
}

TEST_F(ProgramTest, AHeadlessRunLoadsNoWindowSoundOrNetworkLibrary) {
    // The loader names every library it maps, those opened during the run too; a headless run needs none of these.
    EXPECT_EQ(run("--headless --autoplay --seconds 5 --seed 1 --net offline", "env LD_DEBUG=files"), 0) << output;
    // Shows that the loader's listing really reached the output; without it, the absence checks
    // below would pass on empty text.
    EXPECT_NE(output.find("libstdc++"), std::string::npos) << "the loader lists what it maps: " << output;
    for (const char* lib :
         {"libSDL2", "libGL", "libOpenGL", "libasound", "libpulse", "libX11", "libwayland", "libcurl"})
        EXPECT_EQ(output.find(lib), std::string::npos) << lib << " is mapped";
}

TEST_F(ProgramTest, AutoplayFromTheFirstScenePlaysAndRestartsUntilTimeIsUp) {
    EXPECT_EQ(run("--headless --autoplay --seconds 600 --seed 1"), 0) << output;
    EXPECT_NE(output.find("scene GamePlay, score "), std::string::npos) << output;
    EXPECT_NE(output.find(" of the session; "), std::string::npos) << output;
    EXPECT_NE(output.find("ended: time up"), std::string::npos) << output;
}

}  // namespace pr::test
