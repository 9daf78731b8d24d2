// Tests for the debug log: number text, whole lines across threads, file output and capture.
#include "engine/Log.h"
#include "tests/engine/TestFolder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <thread>

namespace pr {
namespace {

namespace fs = std::filesystem;

// A fresh folder under the system temp folder, removed with the test.
struct TempDir : test::TestFolder {
    TempDir() : TestFolder("log") {}
};

// Keeps test output quiet and restores the echo afterwards.
struct QuietLog {
    QuietLog() { Log::setEchoStderr(false); }
    // The log is shared by the whole process, so a file left set here would also receive the lines
    // of later tests. This also runs in tests that set no file.
    ~QuietLog() {
        Log::closeFile();
        Log::setEchoStderr(true);
    }
};

// A file that cannot be opened gives an empty list, and a last line without a newline still
// counts.
std::vector<std::string> readLines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The text thread T writes as its line I, padded long so a torn write would be likely without the lock.
std::string threadLine(int t, int i) {
    std::string text = "t";
    text += std::to_string(t);
    text += ' ';
    text += std::to_string(i);
    text.append(200, 'x');
    return text;
}

TEST(LogTest, FmtNumGivesShortestText) {
    const double inf = std::numeric_limits<double>::infinity();
    // Floats widen to double in this table, yet 0.1f must still give "0.1" and not the digits of
    // the widened value. 16777217 is 2^24 + 1, which a float cannot hold, so rounding through
    // float would lose its last digit.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {1.25, "1.25"},
        {420, "420"},
        {-0.5, "-0.5"},
        {0.1f, "0.1"},
        {0.1, "0.1"},
        {1.0f / 3.0f, "0.33333334"},
        {123456.7f, "123456.7"},
        {0.0001, "0.0001"},
        {1e-7, "1e-07"},
        {0.0, "0"},
        {-0.0, "0"},
        {-3, "-3"},
        {3e9, "3000000000"},
        {16777217.0, "16777217"},
        {1e20, "1e+20"},
        {1e300, "1e+300"},
        {std::nan(""), "NaN"},
        {inf, "Infinity"},
        {-inf, "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(fmtNum(c.value), c.text) << "for " << c.value;
}

TEST(LogTest, DebugLogJoinsPartsIntoOneCapturedLine) {
    QuietLog quiet;
    // The capture outlives each test, so the count taken here skips the lines of earlier ones.
    const std::size_t start = Log::capturedCount();
    debugLog("speed=", 1.5f, " alive=", true, " lives=", 3, " dead=", false);
    EXPECT_EQ(Log::capturedSince(start), std::vector<std::string>{"speed=1.5 alive=True lives=3 dead=False"});
}

TEST(LogTest, ClearCapturedRestartsTheCount) {
    QuietLog quiet;
    Log::line("before");
    Log::clearCaptured();
    EXPECT_EQ(Log::capturedCount(), 0u);
    Log::line("after");
    EXPECT_EQ(Log::capturedSince(0), std::vector<std::string>{"after"});
    // A start past the end gives an empty list: one line is held and 5 is asked for.
    EXPECT_TRUE(Log::capturedSince(5).empty());
}

TEST(LogTest, FileIsAppendedNotTruncated) {
    QuietLog quiet;
    TempDir dir;
    const fs::path file = dir.path / "game.log";
    // The temporary stream closes at the end of this statement, so the old line is in the file
    // before the log opens it.
    std::ofstream(file) << "old line\n";
    ASSERT_TRUE(Log::setFile(file.string()));
    Log::line("new line");
    // The log still has the file open here, so a line must reach it by the time Log::line()
    // returns, not at closing.
    EXPECT_EQ(readLines(file), (std::vector<std::string>{"old line", "new line"}));
}

TEST(LogTest, FileIsClosedInProgramsTheGameStarts) {
    QuietLog quiet;
    TempDir dir;
    const fs::path file = dir.path / "game.log";
    ASSERT_TRUE(Log::setFile(file.string()));
    // The log's descriptor is the one in this process that points at the file.
    int found = 0;
    for (const auto& fd : fs::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        // With the error code, a descriptor whose link cannot be read gives an empty path and is
        // skipped instead of throwing.
        if (fs::read_symlink(fd.path(), ec) != file) continue;
        ++found;
        const int flags = ::fcntl(std::stoi(fd.path().filename().string()), F_GETFD);
        // fcntl() returns -1 on failure, which has every bit set and would pass the flag test
        // alone, hence the check for flags >= 0.
        EXPECT_TRUE(flags >= 0 && (flags & FD_CLOEXEC)) << fd.path();
    }
    // A count of 0 would mean that the loop had checked nothing.
    EXPECT_EQ(found, 1);
}

TEST(LogTest, UnopenableFileIsRefused) {
    QuietLog quiet;
    TempDir dir;
    // The folder "missing" does not exist, and setFile() is expected to fail rather than create
    // it.
    EXPECT_FALSE(Log::setFile((dir.path / "missing" / "game.log").string()));
}

TEST(LogTest, LinesFromManyThreadsStayWhole) {
    QuietLog quiet;
    TempDir dir;
    const fs::path file = dir.path / "threads.log";
    ASSERT_TRUE(Log::setFile(file.string()));
    const std::size_t start = Log::capturedCount();
    constexpr int kThreads = 6, kLines = 300;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is captured by value, because the loop changes t while the threads
        // run.
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i) Log::line(threadLine(t, i));
        });
    }
    for (auto& th : threads) th.join();
    Log::closeFile();

    std::set<std::string> expected;
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kLines; ++i) expected.insert(threadLine(t, i));
    }
    const auto fromFile = readLines(file);
    EXPECT_EQ(std::set<std::string>(fromFile.begin(), fromFile.end()), expected);
    // The sets ignore order, which varies between runs, but they also hide repeats. The size
    // catches those: 6 threads of 300 lines must give 1800.
    EXPECT_EQ(fromFile.size(), expected.size());
    const auto captured = Log::capturedSince(start);
    EXPECT_EQ(std::set<std::string>(captured.begin(), captured.end()), expected);
}

}  // namespace
}  // namespace pr
