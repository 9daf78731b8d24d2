// The data folder: made private, refused when someone else could have planted or written it, locked against a
// second copy; a refused or locked folder leaves the store writing nothing.
#include "engine/os/DataFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "tests/engine/TestSupport.h"

namespace pr::test {

namespace fs = std::filesystem;

// Exercises the data folder on real directories, links and modes, in a temporary root of each
// test's own. A path is first judged by check, which gives an empty string or the reason for
// refusal; claim then turns the path into a place to read from and, where writing is barred, a
// reason. The last test hands such a reason to a whole engine and looks at what is left on disk.
// Log lines are counted from a mark taken in SetUp, so a test sees just its own.
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("pr-datafolder-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The name holds the process id and the test's name; a leftover from an earlier process
        // with the same id is cleared first.
        fs::remove_all(root);
        fs::create_directories(root);
        Log::setEchoStderr(false);
        logStart = Log::capturedCount();
    }
    void TearDown() override {
        Log::setEchoStderr(true);
        fs::remove_all(root);
    }
    // Uses lstat so that a link would be reported as itself, not as its target. The mask drops the
    // file type but keeps the sticky and set-id bits, so a stray one fails the comparison too.
    static mode_t modeOf(const fs::path& p) {
        struct stat st {};
        EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
        return st.st_mode & 07777;
    }
    std::vector<std::string> logLines() const { return Log::capturedSince(logStart); }

    fs::path root;
    std::size_t logStart = 0;
};

TEST_F(DataFolderTest, ANewFolderIsMadeForThisUserAlone) {
    // With no umask, the mode seen below is the one the code asked for: a folder requested as 0777
    // would show as 0777 rather than being trimmed to 0755 by a common 022. The umask belongs to
    // the whole process, so it is put back before anything is expected.
    const mode_t old = ::umask(0);
    const std::string why = DataFolder::check(root / "a/b/data");
    ::umask(old);
    EXPECT_EQ(why, "");
    EXPECT_EQ(modeOf(root / "a/b/data"), 0700u);
    EXPECT_EQ(DataFolder::check(root / "a/b/data/"), "") << "an existing private folder is fine";
}

TEST_F(DataFolderTest, FoldersSomeoneElseCouldHavePlantedOrWrittenAreRefused) {
    struct Case {
        const char* name;
        // Builds the case at the given path and returns the path to check, which may differ: one
        // case adds a slash, another may return a folder that already exists.
        std::function<fs::path(const fs::path&)> make;
        const char* why;
    };
    // The explicit chmod is needed because creation is subject to the umask, which would turn 0777
    // into 0755 under 022. The modes 0770 and 0702 set the group's and the others' write bit
    // separately, so testing just one of the bits would let a case through.
    const auto folderWithMode = [](mode_t mode) {
        return [mode](const fs::path& p) {
            fs::create_directories(p);
            ::chmod(p.c_str(), mode);
            return p;
        };
    };
    const Case cases[] = {
        {"a link to a private folder",
         [](const fs::path& p) {
             // The target is private and the user's own, which leaves the link itself as the only
             // ground for refusal.
             fs::create_directories(p.string() + "-target");
             ::chmod((p.string() + "-target").c_str(), 0700);
             fs::create_directory_symlink(p.string() + "-target", p);
             return p;
         },
         "is a symbolic link"},
        {"a link given with a trailing slash",
         [](const fs::path& p) {
             fs::create_directories(p.string() + "-target");
             fs::create_directory_symlink(p.string() + "-target", p);
             // A trailing slash makes the system resolve the link even for lstat, so the link is
             // noticed only if the slash is dealt with first.
             return fs::path(p.string() + "/");
         },
         "is a symbolic link"},
        {"a dangling link",
         [](const fs::path& p) {
             fs::create_directory_symlink(p.string() + "-nowhere", p);
             return p;
         },
         "is a symbolic link"},
        {"a file",
         [](const fs::path& p) {
             std::ofstream(p) << "x";
             return p;
         },
         "is not a folder"},
        {"a folder all may write", folderWithMode(0777), "can be written by other users"},
        {"a shared folder with the sticky bit", folderWithMode(01777), "can be written by other users"},
        {"a folder the group may write", folderWithMode(0770), "can be written by other users"},
        {"a folder only others may write", folderWithMode(0702), "can be written by other users"},
        {"a folder of another user",
         [](const fs::path& p) {
             // Root can hand a folder to nobody; anyone else meets a folder of root's.
             if (::geteuid() != 0) return fs::path("/");
             // Mode 0700 rules out the complaint about other writers, so the owner is what
             // decides.
             fs::create_directories(p);
             ::chmod(p.c_str(), 0700);
             EXPECT_EQ(::chown(p.c_str(), 65534, 65534), 0);
             return p;
         },
         "belongs to another user"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A number per case keeps the paths, and the link targets derived from them, from
        // colliding under the shared root.
        const fs::path dir = c.make(root / ("case" + std::to_string(n++)));
        EXPECT_EQ(DataFolder::check(dir), c.why);
        const DataFolder claimed = DataFolder::claim(dir);
        EXPECT_FALSE(claimed.readFrom()) << "nothing is read from a refused folder";
        EXPECT_NE(claimed.readOnlyWhy().find(c.why), std::string::npos) << claimed.readOnlyWhy();
        EXPECT_FALSE(fs::exists(fs::path(dir.string() + "-target") / FolderLock::kFile)) << "written through the link";
    }
    // Counted over the whole loop: check and claim both run for each case, but together they may
    // log just one line.
    EXPECT_EQ(logLines().size(), std::size(cases)) << "one line each";
}

TEST_F(DataFolderTest, WithoutAHomeThereIsNoSharedFallbackFolder) {
    const char* home = std::getenv("HOME");
    // Copied because the environment calls below may invalidate the pointer from getenv. The
    // pointer itself is later tested only for null, which tells an unset variable from an empty
    // one.
    const std::string savedHome = home ? home : "";
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const std::string savedXdg = xdg ? xdg : "";
    ::unsetenv("HOME");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_FALSE(DataFolder::userFolder("XDG_DATA_HOME", ".local/share", "game"));
    ::setenv("HOME", "relative/home", 1);
    // A relative HOME counts as none, since the folder would otherwise depend on the directory the
    // game was started in.
    EXPECT_FALSE(DataFolder::userFolder("XDG_DATA_HOME", ".local/share", "game"));
    ::setenv("HOME", "/home/player", 1);
    EXPECT_EQ(DataFolder::userFolder("XDG_DATA_HOME", ".local/share", "game"),
              fs::path("/home/player/.local/share/game"));
    ::setenv("XDG_DATA_HOME", "/data", 1);
    // HOME is still set here, so this also shows that the XDG variable wins and that the
    // .local/share part is then left out.
    EXPECT_EQ(DataFolder::userFolder("XDG_DATA_HOME", ".local/share", "game"), fs::path("/data/game"));
    if (home)
        ::setenv("HOME", savedHome.c_str(), 1);
    else
        ::unsetenv("HOME");
    if (xdg)
        ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");

    const DataFolder none = DataFolder::claim(std::nullopt);
    EXPECT_FALSE(none.readFrom());
    EXPECT_FALSE(none.readOnlyWhy().empty());
    // The four userFolder calls and the claim share this one line.
    EXPECT_EQ(logLines().size(), 1u);
}

TEST_F(DataFolderTest, ASecondClaimOnALockedFolderOnlyReads) {
    const fs::path dir = root / "data";
    {
        // Needs a name: a temporary would give up its lock at the end of the statement, and the
        // second claim would find the folder free.
        const DataFolder first = DataFolder::claim(dir);
        EXPECT_EQ(first.readFrom(), dir);
        EXPECT_EQ(first.readOnlyWhy(), "");
        EXPECT_TRUE(logLines().empty());
        // Both claims come from one process, so the lock has to conflict within a process as well,
        // which POSIX record locks taken with fcntl would not.
        const DataFolder second = DataFolder::claim(dir);
        EXPECT_EQ(second.readFrom(), dir) << "the second copy still shows the progress";
        EXPECT_NE(second.readOnlyWhy().find("in use by another running copy"), std::string::npos)
            << second.readOnlyWhy();
        EXPECT_EQ(logLines().size(), 1u);
    }
    EXPECT_EQ(DataFolder::claim(dir).readOnlyWhy(), "") << "the lock goes with its claim";
    // The lock file outlives its claim; releasing the lock does not remove it.
    EXPECT_EQ(modeOf(dir / FolderLock::kFile), 0600u);
}

TEST_F(DataFolderTest, AReadOnlyEngineWritesNothingToItsFolder) {
    const fs::path dir = root / "data";
    fs::create_directories(dir);
    std::ofstream(dir / "settings.json") << R"({"format": 1, "values": {"balance": {"int": 500}}})"
                                         << "\n";
    {
        EngineOptions o = testOptions("core");
        o.dataDir = dir;
        // The reason is passed in directly, so no second claim is needed to make the engine
        // read-only.
        o.dataReadOnly = "in use by another running copy";
        Engine engine(o);
        EXPECT_EQ(engine.store().getInt("balance"), 500);
        EXPECT_TRUE(engine.store().readOnly());
        engine.store().setInt("balance", 10);
        engine.analytics().send("test_event", {}, 0.0);
        // Nothing was saved, and the flush says so.
        EXPECT_FALSE(engine.store().flush());
        // 200 steps of 1/60 s are about 3.3 s of engine time, which gives delayed writes a chance
        // to happen before shutdown.
        for (int i = 0; i < 200; ++i) engine.step(1.0 / 60.0);
        engine.shutdown();
    }
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    // Compared as a whole list after the engine is destroyed, so a lock, temp or analytics file
    // left at any stage fails the test.
    EXPECT_EQ(names, std::vector<std::string>{"settings.json"});
    std::ifstream in(dir / "settings.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("500"), std::string::npos) << text;
}

}  // namespace pr::test
