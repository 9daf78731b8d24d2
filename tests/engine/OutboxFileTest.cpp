// Tests for the analytics file: failed replaces keep the old file, temp files are private and swept, odd files and
// links refused.
#include "engine/analytics/OutboxFile.h"

#include "tests/engine/FailingFileCalls.h"
#include "tests/engine/FifoGuard.h"
#include "tests/engine/TestFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <sstream>

namespace pr {
namespace {

namespace fs = std::filesystem;
using Call = test::FailingFileCalls::Call;

// A fresh folder under the system temp folder, removed with the test.
struct TempDir : test::TestFolder {
    TempDir() : TestFolder("outbox") {}
};

std::string readFile(const fs::path& file) {
    return test::readWholeFile(file);
}

// Counts the entries whose name begins with "outbox.tmp-". Searching with rfind from position 0
// can match only at the very start, so it works as a prefix test.
std::size_t tempFiles(const fs::path& dir) {
    std::size_t n = 0;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().rfind("outbox.tmp-", 0) == 0) ++n;
    return n;
}

// Each row lets one file call fail in the middle of a replace and checks what is left on disk. The
// folder fsync differs from the others: by then the rename has put the new text in place, so the
// replace reports failure although the old text is gone.
TEST(OutboxFileTest, EachFailingCallOfAReplaceKeepsTheOldFile) {
    const struct {
        const char* what;
        Call failing;
        bool oldFileKept;
    } cases[] = {
        {"temp file cannot be created", Call::Open, true},
        {"write fails", Call::Write, true},
        {"disk full", Call::ShortWrite, true},
        {"fsync fails", Call::Fsync, true},
        {"close fails", Call::Close, true},
        {"rename fails", Call::Rename, true},
        {"folder fsync fails", Call::SyncFolder, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        OutboxFile file(dir.path / "outbox");
        std::string why;
        // This replace runs with no failure injected, so that there is an old file to keep or
        // lose.
        ASSERT_TRUE(file.replace("old line\n", why)) << why;
        {
            // The block ends the injected failure before the file is read back and the folder
            // listed.
            test::FailingFileCalls calls(c.failing);
            EXPECT_FALSE(file.replace(std::string(100000, 'n') + "\n", why));
        }
        EXPECT_FALSE(why.empty());
        // Comparing the match with the flag lets one line check both outcomes: true demands the
        // old text, false demands that it is no longer there.
        EXPECT_EQ(readFile(file.path()) == "old line\n", c.oldFileKept);
        EXPECT_EQ(tempFiles(dir.path), 0u);
    }
}

TEST(OutboxFileTest, AFailedAppendIsReported) {
    TempDir dir;
    OutboxFile file(dir.path / "outbox");
    std::string why;
    test::FailingFileCalls calls(Call::ShortWrite);
    EXPECT_FALSE(file.append("a line\n", why));
    // These words begin the system's text for ENOSPC, so the reason has to carry the underlying
    // error and not just say that the append failed.
    EXPECT_NE(why.find("No space left"), std::string::npos) << why;
}

TEST(OutboxFileTest, AReplaceNeverFollowsALinkPlantedAtATempName) {
    TempDir dir;
    const fs::path victim = dir.path / "victim";
    std::ofstream(victim) << "keep";
    // Made before the link is planted, so the sweep of temp files at construction cannot remove
    // the link and the replace really meets it.
    OutboxFile file(dir.path / "outbox");
    fs::create_symlink(victim, dir.path / ("outbox.tmp-" + std::to_string(::getpid())));
    std::string why;
    ASSERT_TRUE(file.replace("line\n", why)) << why;
    // Writing through the link would have put the new line here.
    EXPECT_EQ(readFile(victim), "keep");
    EXPECT_EQ(readFile(file.path()), "line\n");
    // symlink_status looks at the entry itself. Had the planted link been renamed into place, the
    // type would be symlink even if the text read back correctly.
    EXPECT_EQ(fs::symlink_status(file.path()).type(), fs::file_type::regular);
}

TEST(OutboxFileTest, TempFilesOfGoneRunsAreRemovedAtStart) {
    TempDir dir;
    const pid_t child = ::fork();
    // _exit leaves the child at once, without running the exit handlers or flushing the buffers it
    // copied from the test process. The waitpid that follows reaps it; until then the child's id
    // would still count as an existing process.
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    const fs::path stale = dir.path / ("outbox.tmp-" + std::to_string(child));
    // The parent of the test process is still running, so a file with its id belongs to a live run
    // and must stay. The id here is followed by a dash and more text, so it has to be read only up
    // to that dash.
    const fs::path live = dir.path / ("outbox.tmp-" + std::to_string(::getppid()) + "-0123456789abcdef");
    std::ofstream(stale) << "half";
    std::ofstream(live) << "half";
    // The constructor does the sweep, so both files must exist before this line.
    OutboxFile file(dir.path / "outbox");
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(live));
}

TEST(OutboxFileTest, ALinkOrAFifoIsNeitherReadNorAppendedTo) {
    const struct {
        const char* what;
        void (*make)(const fs::path& file, const fs::path& outside);
    } cases[] = {
        {"a link", [](const fs::path& f, const fs::path& o) { fs::create_symlink(o, f); }},
        {"a dangling link", [](const fs::path& f, const fs::path& o) { fs::create_symlink(o.string() + "-none", f); }},
        // Opening a FIFO to write blocks until a reader comes; nothing may wait for one.
        {"a FIFO", [](const fs::path& f, const fs::path&) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const fs::path outside = dir.path / "outside";
        std::ofstream(outside) << "{\"time\":0,\"name\":\"kept\",\"params\":{}}\n";
        const fs::path path = dir.path / "outbox";
        c.make(path, outside);
        // Remembered so that the end of the test can tell that the entry was neither replaced nor
        // turned into a regular file.
        const auto type = fs::symlink_status(path).type();
        OutboxFile file(path);
        std::string text, why;
        EXPECT_EQ(file.read(text, why), OutboxFile::Read::Failed);
        // An empty result means the append had not returned within the time allowed, which is a
        // different failure from an append that returned true.
        const std::optional<bool> appended = test::promptly(path, [&] { return file.append("a line\n", why); });
        ASSERT_TRUE(appended) << "the append was still blocked after " << test::kFifoPatience.count() << " s";
        EXPECT_FALSE(*appended);
        EXPECT_FALSE(why.empty());
        EXPECT_EQ(readFile(outside), "{\"time\":0,\"name\":\"kept\",\"params\":{}}\n");
        // This is where the dangling link points. An append that followed the link and created its
        // target would make this file appear.
        EXPECT_FALSE(fs::exists(outside.string() + "-none"));
        EXPECT_EQ(fs::symlink_status(path).type(), type);
    }
}

TEST(OutboxFileTest, OnlyARegularFileIsRead) {
    TempDir dir;
    const fs::path path = dir.path / "outbox";
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    OutboxFile file(path);
    std::string text, why;
    // Called without a time limit: a plain blocking open of a FIFO for reading waits for a writer,
    // and there is none here, so the read has to refuse without such a wait.
    EXPECT_EQ(file.read(text, why), OutboxFile::Read::Failed);
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(fs::symlink_status(path).type(), fs::file_type::fifo);
}

}  // namespace
}  // namespace pr
