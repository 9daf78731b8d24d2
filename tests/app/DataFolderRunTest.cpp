// The program claims its data folder before reading it: a planted link, a shared fallback or a second running copy
// leave the player's progress as it was, each said in one line.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/Log.h"
#include "engine/os/DataFolder.h"

namespace pr::test {

namespace fs = std::filesystem;

// Runs the built program as a child process on prepared data folders and judges it by its exit
// status, its output and the settings file left behind. The session script first expects a balance
// of 500 and then sets 9, so status 0 means the stored 500 was read and 1 that it was not, while a
// changed file means the 9 was saved. Each test prepares its folders, calls run, which fills the
// output, and then searches that output for the one line that explains the outcome.
class DataFolderRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run side by side out of each other's
        // folders.
        dir = fs::temp_directory_path() / ("pr-datarun-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "target");
        // The stream is a temporary, closed at the end of the statement, so the script is complete
        // on disk before the child opens it.
        std::ofstream(dir / "session.script") << "expect store balance 500\nstore set balance 9\n";
        Log::setEchoStderr(false);
    }
    void TearDown() override {
        Log::setEchoStderr(true);
        fs::remove_all(dir);
    }
    // Runs a script session that changes the balance of 500 it expects; ENV and ARGS go around the binary.
    int run(const std::string& env, const std::string& args) {
        // ENV comes before the binary so that it can unset variables with -u as well as set them.
        // Stderr is redirected after stdout and so lands in the same file, where log lines and
        // results are searched together.
        const std::string cmd = "env " + env + " '" + PR_BINARY + "' --headless --script '" +
                                (dir / "session.script").string() + "' " + args + " > '" + (dir / "out.txt").string() +
                                "' 2>&1";
        const int raw = std::system(cmd.c_str());
        std::ifstream in(dir / "out.txt");
        std::ostringstream ss;
        ss << in.rdbuf();
        output = ss.str();
        // std::system gives a wait status, not an exit code, so it has to be unpacked. The -1 for
        // an abnormal end equals no status a test expects.
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    static void putBalance(const fs::path& folder) {
        // Writes the 500 the script expects. The folder must exist already, as opening a stream
        // creates no folders.
        std::ofstream(folder / "settings.json") << R"({"format": 1, "values": {"balance": {"int": 500}}})"
                                                << "\n";
    }
    // A file that is missing reads as an empty string, not as an error.
    static std::string read(const fs::path& file) {
        std::ifstream in(file);
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Counts occurrences, not lines: two in one line count as two.
    static int lines(const std::string& text, const std::string& part) {
        int n = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }

    fs::path dir;
    std::string output;
};

TEST_F(DataFolderRunTest, WithoutAHomeNothingIsWrittenThroughAPlantedSharedFolder) {
    fs::create_directories(dir / "tmp");
    // The link stands where the fallback under TMPDIR would be, and its target holds a valid
    // balance, so following it would show as status 0 or as a changed file.
    fs::create_directory_symlink(dir / "target", dir / "tmp/pendulum-rush");
    putBalance(dir / "target");
    const std::string before = read(dir / "target/settings.json");
    EXPECT_EQ(run("-u HOME -u XDG_DATA_HOME TMPDIR='" + (dir / "tmp").string() + "'", ""), 1)
        << "the planted file is not read either: " << output;
    EXPECT_EQ(read(dir / "target/settings.json"), before);
    EXPECT_EQ(fs::directory_iterator(dir / "target")->path().filename(), "settings.json");
    EXPECT_EQ(lines(output, "Progress is kept for this session only: no home folder"), 1) << output;
}

TEST_F(DataFolderRunTest, ADataFolderThatIsALinkIsNeitherReadNorWritten) {
    fs::create_directory_symlink(dir / "target", dir / "data");
    putBalance(dir / "target");
    const std::string before = read(dir / "target/settings.json");
    EXPECT_EQ(run("", "--data-dir '" + (dir / "data").string() + "'"), 1) << output;
    EXPECT_EQ(read(dir / "target/settings.json"), before);
    EXPECT_EQ(lines(output, "is a symbolic link"), 1) << output;
}

TEST_F(DataFolderRunTest, ASecondCopyReadsTheProgressAndSavesNothing) {
    const fs::path data = dir / "data";
    // The claim also creates the folder, which putBalance needs, and the object stays in scope so
    // that the folder is held while the child runs.
    const DataFolder first = DataFolder::claim(data);
    ASSERT_EQ(first.readOnlyWhy(), "");
    putBalance(data);
    const std::string before = read(data / "settings.json");
    // Status 0 shows that the second copy did read the 500; the 9 it sets afterwards must not
    // reach the file.
    EXPECT_EQ(run("", "--data-dir '" + data.string() + "'"), 0) << output;
    EXPECT_EQ(read(data / "settings.json"), before) << "the second copy must not overwrite the first's coins";
    EXPECT_EQ(lines(output, "in use by another running copy"), 1) << output;
}

TEST_F(DataFolderRunTest, TheOnlyCopySavesAndKeepsItsFolderPrivate) {
    const fs::path data = dir / "data";
    EXPECT_EQ(run("", "--data-dir '" + data.string() + "'"), 1) << "a fresh folder has no balance of 500";
    // The session goes on after its failed expectation, so the 9 set by the next command is what
    // gets saved.
    EXPECT_NE(read(data / "settings.json").find("9"), std::string::npos);
    EXPECT_EQ(fs::status(data).permissions(), fs::perms::owner_all);
    // The notice that progress is not being kept starts with this word, so a normal run must not
    // print it.
    EXPECT_EQ(lines(output, "Progress"), 0) << output;
}

}  // namespace pr::test
