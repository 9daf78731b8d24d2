// The net words set up the scripted responder: files from the script's folder, statuses, online and offline.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/net/WebRequest.h"
#include "engine/net/WebService.h"
#include "engine/net/curl/CurlTransport.h"
#include "tests/engine/ScriptFixture.h"

namespace pr::test {

namespace fs = std::filesystem;

// Runs short scripts of net commands and checks what web requests on the same engine then receive.
// A test writes its script as text, the runner returns an exit code and prints to the fixture's
// output, and a fetch sends a GET and steps frames by hand until the answer is due. What a script
// sets up stays in the engine's web service after its runner is gone, so later fetches and later
// scripts in one test build on it.
class NetCommandsTest : public ScriptFixture {
protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        // Process id and test name together keep test runs in parallel processes out of one
        // another's folders.
        dir = fs::temp_directory_path() / ("pr-net-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir / "answers");
        // The explicit length keeps the zero byte inside the text, which a plain C string would
        // end at: 12 characters of JSON, the newline, the zero and "end" make 17, and the
        // literal's own closing zero is the 18th.
        std::ofstream(dir / "answers/config.json", std::ios::binary) << std::string("{\"coins\": 5}\n\0end", 18);
    }
    void TearDown() override {
        fs::remove_all(dir);
        ScriptFixture::TearDown();
    }
    // Runs TEXT as if it were DIR/t.script.
    int runHere(const std::string& text) {
        // Clears what an earlier script in the same test printed, so the checks see this run's
        // output alone.
        out.str("");
        ScriptRunner r(eng(), out);
        // The script file is not written to disk; its path is passed so that relative file names
        // resolve against the test's folder.
        return r.runText(text, (dir / "t.script").string());
    }
    // A GET sent now, after N frames.
    std::shared_ptr<WebRequest> fetch(const std::string& url, int n = 1) {
        auto r = eng().web().get(url, 5);
        frames(n);
        return r;
    }
    fs::path dir;
};

TEST_F(NetCommandsTest, ServeStatusOnlineAndOfflineShapeTheAnswers) {
    ASSERT_EQ(runHere("net serve http://game.test/config answers/config.json 0.5\n"
                      "net status https://game.test/down 503\n"
                      "net online\n"),
              0)
        << out.str();
    EXPECT_FALSE(eng().web().online());
    // A delay of 0.5 seconds is 30 frames at 60 a second: still waiting after 29, done after one
    // more.
    auto config = fetch("http://game.test/config", 29);
    EXPECT_FALSE(config->isDone());
    frames(1);
    ASSERT_TRUE(config->isDone());
    EXPECT_EQ(config->text(), std::string("{\"coins\": 5}\n\0end", 18));
    auto down = fetch("https://game.test/down");
    EXPECT_EQ(down->result(), WebResult::ProtocolError);
    EXPECT_EQ(down->responseCode(), 503);
    EXPECT_EQ(fetch("http://game.test/other")->result(), WebResult::Success);

    ASSERT_EQ(runHere("net offline\n"), 0) << out.str();
    EXPECT_EQ(fetch("http://game.test/other")->error(), "no network (offline)");
    // Going offline leaves served addresses answering; 31 frames cover the 30 of its delay.
    EXPECT_EQ(fetch("http://game.test/config", 31)->result(), WebResult::Success);
}

TEST_F(NetCommandsTest, AScriptRunTurnsAnOnlineServiceBackToTheResponder) {
    eng().web().setNetwork(CurlTransport::factory());
    eng().web().goOnline();
    ASSERT_EQ(runHere("net offline\n"), 0) << out.str();
    EXPECT_FALSE(eng().web().online());
}

TEST_F(NetCommandsTest, AFileThatCannotBeReadFailsItsLine) {
    // A command that fails gives exit code 1 and lets the next line run, whereas a malformed line
    // gives 2. The second file name is a folder, which cannot be read either.
    EXPECT_EQ(runHere("net serve http://game.test/a missing.json\nnet serve http://game.test/b answers\n"), 1);
    EXPECT_NE(out.str().find("FAIL line 1: net serve http://game.test/a missing.json: cannot read the file '" +
                             (dir / "missing.json").string() + "'"),
              std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("FAIL line 2"), std::string::npos) << out.str();
    EXPECT_EQ(fetch("http://game.test/a")->error(), "no network (offline)");
}

TEST_F(NetCommandsTest, MalformedLinesStopTheScriptWithTheirUsage) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"net", "usage: net online | net offline | net serve URL FILE [SECONDS] | net status URL CODE [SECONDS]"},
        {"net sideways", "usage: net online | net offline"},
        {"net online now", "usage: net online"},
        {"net serve http://game.test/a", "usage: net serve URL FILE [SECONDS]"},
        {"net serve http://game.test/a f.json soon", "usage: net serve URL FILE [SECONDS]"},
        {"net serve http://game.test/a f.json -1", "usage: net serve URL FILE [SECONDS]"},
        {"net serve http://game.test/a f.json 1 2", "usage: net serve URL FILE [SECONDS]"},
        {"net serve ftp://game.test/a f.json", "(URL starts with http:// or https://)"},
        {"net status http://game.test/a", "usage: net status URL CODE [SECONDS]"},
        {"net status http://game.test/a 99", "usage: net status URL CODE [SECONDS]"},
        {"net status http://game.test/a 600", "usage: net status URL CODE [SECONDS]"},
        {"net status http://game.test/a OK", "usage: net status URL CODE [SECONDS]"},
        {"net status http://game.test/a 404 nan", "usage: net status URL CODE [SECONDS]"},
    };
    for (const auto& [line, message] : cases) {
        // No f.json is created, so code 2 with a usage message also shows that the arguments are
        // checked before the file is opened.
        EXPECT_EQ(run(line + "\n"), 2) << line;
        EXPECT_NE(out.str().find(message), std::string::npos) << line << "\n" << out.str();
    }
}

}  // namespace pr::test
