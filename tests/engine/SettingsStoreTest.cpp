// Tests for the settings store: typed round trips, corrupt and unreadable files, failed saves, tick timing and kills.
#include "engine/SettingsStore.h"

#include "engine/Log.h"
#include "tests/engine/AllocationCounter.h"
#include "tests/engine/FailingFileCalls.h"
#include "tests/engine/TestFolder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

namespace pr {
namespace {

namespace fs = std::filesystem;

// A fresh folder under the system temp folder, removed with the test.
struct TempDir : test::TestFolder {
    TempDir() : TestFolder("settings") {}
};

std::string readFile(const fs::path& file) {
    return test::readWholeFile(file);
}

// Files in DIR whose names start with PREFIX.
std::vector<fs::path> filesStarting(const fs::path& dir, const std::string& prefix) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        // Searching backwards from position 0 can match only at index 0, so this is a starts-with
        // test. The listing is not recursive and comes in no fixed order, and it throws if DIR
        // does not exist, which is why the kill test checks for the folder first.
        if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    }
    return found;
}

using Call = test::FailingFileCalls::Call;

// A non-empty folder where a file must go: the write fails even for root.
void block(const fs::path& path) {
    // One call makes PATH itself a folder and puts a child in it. Permission bits would not do
    // here, since root ignores them. Undoing it takes remove_all, as a plain remove refuses a
    // folder with something in it.
    fs::create_directories(path / "blocker");
}

// Covers the limits of each type in one save. The folder is two levels deep and does not exist
// yet, so the first flush also has to create the missing parents.
TEST(SettingsStoreTest, ValuesOfAllThreeTypesSurviveAReload) {
    TempDir dir;
    const float inf = std::numeric_limits<float>::infinity();
    SettingsStore store(dir.path / "nested" / "folder");
    store.setInt("balance", 420);
    store.setInt("min", INT_MIN);
    store.setInt("max", INT_MAX);
    store.setFloat("ratio", 0.1f);
    store.setFloat("tiny", 1e-30f);
    store.setFloat("huge", FLT_MAX);
    // The smallest positive float there is. It comes back equal only if neither the writing nor
    // the parsing rounds it to zero.
    store.setFloat("denormal", FLT_TRUE_MIN);
    // JSON has no number for infinity, so both signs need a written form of their own that the
    // loader turns back into a float.
    store.setFloat("up", inf);
    store.setFloat("down", -inf);
    store.setString("empty", "");
    store.setString("name", "h\xc3\xa9llo \"quoted\" back\\slash\nnext\tline");
    store.setString("gone", "removed before saving");
    store.remove("gone");
    ASSERT_TRUE(store.flush());

    SettingsStore reloaded(dir.path / "nested" / "folder");
    // Comparing the whole maps catches a lost key, an extra key and a changed type at once, which
    // single getters with defaults could hide.
    EXPECT_EQ(reloaded.values(), store.values());
    EXPECT_FALSE(reloaded.has("gone"));
    EXPECT_FALSE(reloaded.dirty());

    // Each value keeps its type by name, and floats are written in their short form.
    auto j = nlohmann::json::parse(readFile(store.file()));
    EXPECT_EQ(j["format"], 1);
    EXPECT_EQ(j["values"]["balance"], nlohmann::json({{"int", 420}}));
    // Read as a double on purpose. 0.1f widened to double is about 0.10000000149, so this equals
    // 0.1 only if the file holds the short digits and not the widened value.
    EXPECT_EQ(j["values"]["ratio"]["float"].get<double>(), 0.1);
    EXPECT_EQ(j["values"]["empty"], nlohmann::json({{"text", ""}}));
}

// Kept apart from the other round trips because NaN is not equal to itself, so comparing the two
// value maps would fail even after a perfect reload. The default of 1.0f makes a lost key fail
// too.
TEST(SettingsStoreTest, NaNSurvivesAReload) {
    TempDir dir;
    SettingsStore store(dir.path);
    store.setFloat("nan", std::nanf(""));
    ASSERT_TRUE(store.flush());
    EXPECT_TRUE(std::isnan(SettingsStore(dir.path).getFloat("nan", 1.0f)));
}

TEST(SettingsStoreTest, ClearedStoreReloadsEmpty) {
    TempDir dir;
    SettingsStore store(dir.path);
    store.setInt("a", 1);
    ASSERT_TRUE(store.flush());
    store.clear();
    // Clearing counts as a change. Without the dirty mark the next flush would have nothing to do,
    // and the old file with \"a\" in it would come back on reload.
    ASSERT_TRUE(store.dirty());
    ASSERT_TRUE(store.flush());
    EXPECT_TRUE(SettingsStore(dir.path).values().empty());
}

TEST(SettingsStoreTest, WrongTypeReadsAsDefault) {
    // No folder is given, so this store lives in memory. The defaults below differ from what a
    // conversion would give: 2.5f cut to an int would be 2, and 7 as a float would be 7.0f, so -1
    // shows that no conversion took place.
    SettingsStore store;
    store.setFloat("speed", 2.5f);
    store.setInt("coins", 7);
    store.setString("name", "ann");
    EXPECT_EQ(store.getInt("speed", -1), -1);
    EXPECT_EQ(store.getString("speed", "def"), "def");
    EXPECT_EQ(store.getFloat("coins", -1.0f), -1.0f);
    EXPECT_EQ(store.getInt("name", -1), -1);
    EXPECT_EQ(store.getFloat("speed"), 2.5f);
    EXPECT_EQ(store.getInt("missing", 3), 3);
    // A new type replaces the old one under the same key.
    store.setString("speed", "fast");
    EXPECT_EQ(store.getString("speed"), "fast");
    EXPECT_EQ(store.getFloat("speed", -1.0f), -1.0f);
}

TEST(SettingsStoreTest, AReadOfAnotherTypeIsLoggedOncePerKeyAndKeepsTheValue) {
    SettingsStore store;
    store.setString("coins", "500");
    store.setInt("level", 3);
    // Marks where the captured log stands now, so that lines from earlier tests or from setup are
    // not counted. The other tests use the same mark and capturedSince pair.
    const std::size_t logStart = Log::capturedCount();
    EXPECT_EQ(store.getInt("coins", 7), 7);
    EXPECT_EQ(store.getInt("coins", 7), 7);
    EXPECT_EQ(store.getFloat("coins", 1.0f), 1.0f);
    EXPECT_EQ(store.getString("level", "x"), "x");
    const auto lines = Log::capturedSince(logStart);
    // Four mismatched reads give two lines: three on \"coins\", one of them as a float, share a
    // single line, and \"level\" adds the second. The limit is therefore per key, not per key and
    // asked type.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("\"coins\" holds a text, read as an int"), std::string::npos) << lines[0];
    EXPECT_EQ(store.getString("coins"), "500");
}

TEST(SettingsStoreTest, InMemoryStoreNeverTouchesDisk) {
    SettingsStore store;
    EXPECT_TRUE(store.file().empty());
    store.setInt("a", 1);
    EXPECT_TRUE(store.dirty());
    // With no file to write, a flush still succeeds and clears the dirty mark, so callers can
    // treat both kinds of store alike.
    EXPECT_TRUE(store.flush());
    EXPECT_FALSE(store.dirty());
    // Rewriting the same value or removing a missing key leaves nothing to save.
    store.setInt("a", 1);
    store.remove("missing");
    EXPECT_FALSE(store.dirty());
    store.remove("a");
    EXPECT_FALSE(store.has("a"));
    EXPECT_TRUE(store.dirty());
}

TEST(SettingsStoreTest, MissingFileStartsEmptyWithoutALogLine) {
    TempDir dir;
    const std::size_t logStart = Log::capturedCount();
    SettingsStore store(dir.path / "not-yet");
    EXPECT_TRUE(store.values().empty());
    EXPECT_TRUE(Log::capturedSince(logStart).empty());
    // Opening a store must not create its folder. That is left to the first save, so merely
    // reading settings leaves no trace on disk.
    EXPECT_FALSE(fs::exists(dir.path / "not-yet"));
}

TEST(SettingsStoreTest, CorruptFileIsSetAsideWithOneLogLine) {
    // Cases where the file is wrong as a whole, so nothing in it is kept. The nested and the
    // oversized texts are valid JSON with a good \"a\" in them, so it is the depth or size limit
    // that refuses them, and the empty values below show that \"a\" was not picked up first.
    const struct {
        const char* what;
        // A std::string rather than a C string, because the binary case begins with a NUL byte
        // that would otherwise end it at once. Its length of 9 takes in eight bytes and the
        // literal's own terminator.
        std::string content;
    } cases[] = {
        {"cut short", R"({"format":1,"values":{"a":{"int":1})"},
        {"empty", ""},
        {"binary", std::string("\0\xff\xfe junk", 9)},
        {"array", "[1,2]"},
        {"no format", R"({"values":{}})"},
        {"newer format", R"({"format":2,"values":{}})"},
        {"values not an object", R"({"format":1,"values":[]})"},
        {"nested 65 deep",
         R"({"format":1,"values":{"a":{"int":1}},"x":)" + std::string(65, '[') + std::string(65, ']') + "}"},
        {"over 16 MB", R"({"format":1,"values":{"a":{"int":1}}})" + std::string(16 * 1024 * 1024, ' ')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        // The stream is a temporary, so it is closed and written out at the end of this statement,
        // before the store opens the file. Binary mode keeps the bytes exact for the comparison
        // below.
        std::ofstream(dir.path / "settings.json", std::ios::binary) << c.content;
        const std::size_t logStart = Log::capturedCount();
        SettingsStore store(dir.path);
        EXPECT_TRUE(store.values().empty());
        EXPECT_EQ(Log::capturedSince(logStart).size(), 1u);
        // The bad file is moved, not copied: its old name is free again, and the one file set
        // aside holds the same bytes, so a player's data can still be recovered by hand.
        EXPECT_FALSE(fs::exists(store.file()));
        const auto aside = filesStarting(dir.path, "settings.json.corrupt-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(readFile(aside[0]), c.content);
        // The store works normally from its defaults.
        store.setInt("a", 2);
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(SettingsStore(dir.path).getInt("a"), 2);
    }
}

// The outer object plus 63 arrays is 64 levels deep and is accepted, while the 65 arrays of the
// corrupt case make 66 and are refused. The 100 brackets inside the string must not count, and the
// escaped quote after them must not be taken for the end of that string.
TEST(SettingsStoreTest, NestingJustUnderTheLimitStillParses) {
    TempDir dir;
    std::ofstream(dir.path / "settings.json")
        << R"({"format":1,"values":{"a":{"int":1}},"x":")" << std::string(100, '[') << R"(\"","y":)"
        << std::string(63, '[') << std::string(63, ']') << "}";
    const std::size_t logStart = Log::capturedCount();
    EXPECT_EQ(SettingsStore(dir.path).getInt("a"), 1);
    EXPECT_TRUE(Log::capturedSince(logStart).empty());
}

TEST(SettingsStoreTest, DeepNestingIsRefusedWithoutBuildingIt) {
    TempDir dir;
    // One mebibyte is well below the size that gets a file refused, so the depth of the brackets
    // has to stop this one. It is written before counting starts, so the test's own big string
    // stays out of the total.
    std::ofstream(dir.path / "settings.json") << std::string(1024 * 1024, '[');
    test::AllocationCounter::start();
    SettingsStore store(dir.path);
    const long allocations = test::AllocationCounter::stop();
    // The text itself, the log line and the paths; one value per bracket would be a million.
    EXPECT_LT(allocations, 200);
    EXPECT_EQ(filesStarting(dir.path, "settings.json.corrupt-").size(), 1u);
}

// Unlike damage to the whole file, one bad value costs just its own key. Examples are 3000000000,
// which is above INT_MAX at 2147483647, and 1e300, which is above FLT_MAX at about 3.4e38.
TEST(SettingsStoreTest, AValueThatDoesNotReadAsItsTypeDropsOnlyItsKey) {
    const struct {
        const char* what;
        const char* value;
    } cases[] = {
        {"untyped value", "5"},
        {"unknown type", R"({"bool":true})"},
        {"two types", R"({"int":1,"text":"x"})"},
        {"int out of range", R"({"int":3000000000})"},
        {"int holding text", R"({"int":"5"})"},
        {"float out of range", R"({"float":1e300})"},
        {"float holding a word", R"({"float":"fast"})"},
        {"text holding a number", R"({"text":5})"},
        {"nested", R"({"int":[[1]]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        // The bad entry sits between two good ones, so the checks show that loading neither stops
        // at it nor throws away what was read before it.
        const std::string content =
            std::string(R"({"format":1,"values":{"coins":{"int":7},"bad":)") + c.value + R"(,"name":{"text":"ann"}}})";
        std::ofstream(dir.path / "settings.json", std::ios::binary) << content;
        const std::size_t logStart = Log::capturedCount();
        SettingsStore store(dir.path);
        EXPECT_EQ(store.getInt("coins"), 7);
        EXPECT_EQ(store.getString("name"), "ann");
        EXPECT_FALSE(store.has("bad"));
        const auto lines = Log::capturedSince(logStart);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("\"bad\""), std::string::npos) << lines[0];
        EXPECT_TRUE(filesStarting(dir.path, "settings.json.corrupt-").empty());
        // Loading leaves the file byte for byte as it was, bad entry included, and the store stays
        // writable.
        EXPECT_EQ(readFile(store.file()), content);
        EXPECT_FALSE(store.readOnly());
    }
}

TEST(SettingsStoreTest, AFileThatCannotBeReadIsLeftAsItIsAndNeverWritten) {
    const struct {
        const char* what;
        // Puts the unreadable thing at FILE; the folder is there already.
        void (*make)(const fs::path& file);
        // The file call made to fail while the store loads, with ERR as its errno. Call::None
        // marks the cases where the thing at FILE is itself the obstacle.
        Call failing;
        int err;
    } cases[] = {
        {"a folder in its place", [](const fs::path& file) { block(file); }, Call::None, 0},
        {"permission denied", [](const fs::path& file) { std::ofstream(file) << R"({"format":1,"values":{}})"; },
         Call::Open, EACCES},
        {"read error", [](const fs::path& file) { std::ofstream(file) << R"({"format":1,"values":{}})"; }, Call::Read,
         EIO},
        {"a FIFO", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, Call::None, 0},
        {"a link to a device", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); }, Call::None, 0},
        {"a link to itself", [](const fs::path& file) { fs::create_symlink(file.filename(), file); }, Call::None, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const fs::path file = dir.path / "settings.json";
        c.make(file);
        // Looks at the link itself and does not follow it, so the check after the load can tell a
        // link that is still there from one replaced by a regular file.
        const auto before = fs::symlink_status(file).type();
        const std::size_t logStart = Log::capturedCount();
        SettingsStore store;
        {
            // The failure lasts just for the load. By the time of the flush below the calls work
            // again, so its refusal comes from the store being read-only and not from a failing
            // call.
            test::FailingFileCalls calls(c.failing, c.err);
            store = SettingsStore(dir.path);
        }
        EXPECT_EQ(Log::capturedSince(logStart).size(), 1u);
        EXPECT_TRUE(store.readOnly());
        EXPECT_TRUE(store.values().empty());
        // The game plays on from memory, and nothing is put in the file's place.
        store.setInt("coins", 5);
        EXPECT_EQ(store.getInt("coins"), 5);
        EXPECT_FALSE(store.flush());
        store.tick(0.0);
        // Ten seconds is far past the one-second save delay, so a save would be due here. The line
        // count stays at one, which shows that refused saves add no log lines of their own.
        store.tick(10.0);
        EXPECT_EQ(Log::capturedSince(logStart).size(), 1u);
        EXPECT_EQ(fs::symlink_status(file).type(), before);
        // Contents are compared for regular files alone: opening a FIFO to read would wait for a
        // writer, and reading /dev/zero would never end.
        if (before == fs::file_type::regular) {
            EXPECT_EQ(readFile(file), R"({"format":1,"values":{}})");
        }
        EXPECT_TRUE(filesStarting(dir.path, "settings.json.corrupt-").empty());
        EXPECT_TRUE(filesStarting(dir.path, "settings.json.tmp-").empty());
    }
}

TEST(SettingsStoreTest, AFolderNameTooLongMakesTheStoreReadOnly) {
    TempDir dir;
    const std::size_t logStart = Log::capturedCount();
    // 300 characters is more than the 255 bytes that common file systems allow for one name.
    // Looking the file up then fails with an error other than \"not found\", so this must not pass
    // for a first start with no file.
    SettingsStore store(dir.path / std::string(300, 'd'));
    EXPECT_TRUE(store.readOnly());
    EXPECT_EQ(Log::capturedSince(logStart).size(), 1u);
    store.setInt("coins", 1);
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(Log::capturedSince(logStart).size(), 1u);
}

TEST(SettingsStoreTest, ReadOnlyCanBeAskedForAndSaysWhyOnce) {
    TempDir dir;
    SettingsStore first(dir.path);
    first.setInt("coins", 1);
    ASSERT_TRUE(first.flush());
    const std::string before = readFile(first.file());
    const std::size_t logStart = Log::capturedCount();
    SettingsStore store(dir.path);
    store.setReadOnly("another copy of the game has the folder");
    // The first reason stands. A second request changes nothing and logs nothing, so callers need
    // not check whether the store is read-only already.
    store.setReadOnly("asked twice");
    const auto lines = Log::capturedSince(logStart);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("another copy of the game has the folder"), std::string::npos);
    EXPECT_EQ(store.getInt("coins"), 1);
    store.setInt("coins", 2);
    EXPECT_FALSE(store.flush());
    // The change remains marked as unsaved because it was not written. Reads still give values
    // from memory, and the file keeps the old ones.
    EXPECT_TRUE(store.dirty());
    EXPECT_EQ(readFile(store.file()), before);
}

TEST(SettingsStoreTest, StrayTempFileIsIgnored) {
    TempDir dir;
    SettingsStore first(dir.path);
    first.setInt("a", 1);
    ASSERT_TRUE(first.flush());
    // The text is cut short, so loading it would leave a log line. A value of 1 and a silent log
    // show that the temp file was not read in place of the real one.
    std::ofstream(dir.path / "settings.json.tmp-1") << "{\"format\":1,";
    const std::size_t logStart = Log::capturedCount();
    EXPECT_EQ(SettingsStore(dir.path).getInt("a"), 1);
    EXPECT_TRUE(Log::capturedSince(logStart).empty());
}

TEST(SettingsStoreTest, FailedSaveKeepsOldFileLogsOnceAndRetries) {
    TempDir dir;
    SettingsStore store(dir.path);
    store.setInt("coins", 1);
    ASSERT_TRUE(store.flush());
    const std::string before = readFile(store.file());

    store.setInt("coins", 2);
    test::FailingFileCalls calls(Call::Open, ENOSPC);
    const std::size_t logStart = Log::capturedCount();
    EXPECT_FALSE(store.flush());
    // The second failure in a row is silent, so a full disk does not fill the log. The success
    // further down ends the streak, and the failure after it adds line number two, counted from
    // the same mark.
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(store.dirty());
    EXPECT_EQ(Log::capturedSince(logStart).size(), 1u);
    EXPECT_EQ(readFile(store.file()), before);

    calls.fail(Call::None);
    EXPECT_TRUE(store.flush());
    EXPECT_FALSE(store.dirty());
    EXPECT_EQ(SettingsStore(dir.path).getInt("coins"), 2);

    // A new streak of failures is reported again.
    store.setInt("coins", 3);
    calls.fail(Call::Open, ENOSPC);
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(Log::capturedSince(logStart).size(), 2u);
}

TEST(SettingsStoreTest, EachFailingCallOfASaveKeepsTheFileWholeAndIsReported) {
    const struct {
        const char* what;
        Call failing;
        int err;
        // Past the rename the new file is in place; only its durability is in doubt.
        bool oldFileKept;
    } cases[] = {
        {"temp file cannot be created", Call::Open, EACCES, true},
        {"write fails", Call::Write, EIO, true},
        {"disk full", Call::ShortWrite, ENOSPC, true},
        {"fsync fails", Call::Fsync, EIO, true},
        {"close fails", Call::Close, EIO, true},
        {"rename fails", Call::Rename, EXDEV, true},
        {"folder cannot be opened", Call::OpenFolder, EACCES, false},
        {"folder fsync fails", Call::SyncFolder, EIO, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        SettingsStore store(dir.path);
        // A long text makes the save a large write, so a write that stops partway leaves something
        // clearly different from the whole file.
        store.setString("pad", std::string(200000, 'p'));
        store.setInt("coins", 1);
        ASSERT_TRUE(store.flush());
        const std::string before = readFile(store.file());
        store.setInt("coins", 2);
        const std::size_t logStart = Log::capturedCount();
        {
            test::FailingFileCalls calls(c.failing, c.err);
            EXPECT_FALSE(store.flush());
            EXPECT_FALSE(store.flush());
        }
        const auto lines = Log::capturedSince(logStart);
        ASSERT_EQ(lines.size(), 1u);
        // The line must name the error of the call that failed. A save therefore has to keep that
        // errno before its clean-up makes further calls that could overwrite it.
        EXPECT_NE(lines[0].find(std::strerror(c.err)), std::string::npos) << lines[0];
        // Holds past the rename as well: with the new file in place but not known to be durable,
        // the store still counts as unsaved, so a later flush writes it again.
        EXPECT_TRUE(store.dirty());
        if (c.oldFileKept) {
            EXPECT_EQ(readFile(store.file()), before);
        }
        // A second store reads what is on disk. Up to and including a failed rename it finds the
        // old 1; when just the folder sync fails it finds the new 2. It must not find a damaged
        // file or no value.
        EXPECT_EQ(SettingsStore(dir.path).getInt("coins"), c.oldFileKept ? 1 : 2);
        EXPECT_TRUE(filesStarting(dir.path, "settings.json.tmp-").empty());
        EXPECT_TRUE(store.flush());
        EXPECT_EQ(SettingsStore(dir.path).getInt("coins"), 2);
    }
}

TEST(SettingsStoreTest, TheTempFileIsNewPrivateAndNeverALinkPlantedBeforehand) {
    TempDir dir;
    const fs::path victim = dir.path / "victim";
    std::ofstream(victim) << "keep";
    // Opened before the link is planted, because opening a store clears leftover temp names and
    // could remove the link before the save meets it.
    SettingsStore store(dir.path);
    // The name a save would have used were it guessable.
    fs::create_symlink(victim, dir.path / ("settings.json.tmp-" + std::to_string(::getpid())));
    store.setInt("coins", 1);
    {
        test::FailingFileCalls calls;
        ASSERT_TRUE(store.flush());
        const int flags = test::FailingFileCalls::tempFlags();
        // The mask leaves out other flags, such as the access mode. O_EXCL makes the open fail if
        // the name exists, even as a link, O_NOFOLLOW refuses a link, and O_CLOEXEC keeps the
        // descriptor out of programs started later.
        EXPECT_EQ(flags & (O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC), O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC);
        EXPECT_EQ(test::FailingFileCalls::tempMode(), 0600);
    }
    EXPECT_EQ(readFile(victim), "keep");
    EXPECT_EQ(fs::symlink_status(store.file()).type(), fs::file_type::regular);
    // The rename carries the temp file's mode over to the settings file, so creating it as 0600 is
    // what keeps the final file private.
    EXPECT_EQ(fs::status(store.file()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(SettingsStore(dir.path).getInt("coins"), 1);
}

// A pid that was in use a moment ago and is free now.
pid_t deadPid() {
    const pid_t child = ::fork();
    // _exit skips the exit handlers and stream flushing that the child copied from the test
    // program, so no buffered output appears twice. The parent then waits for the child, since an
    // unreaped child would keep its pid in use.
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST(SettingsStoreTest, StaleTempFilesOfGoneRunsAreRemovedAtStart) {
    TempDir dir;
    const std::string dead = std::to_string(deadPid());
    const std::string me = std::to_string(::getpid());
    // The parent is a process that is surely running and is not this one, so it stands in for
    // another live copy whose save may be under way. Its temp file must stay.
    const std::string parent = std::to_string(::getppid());
    const struct {
        std::string name;
        bool stays;
    } cases[] = {
        {"settings.json.tmp-" + dead, false},
        {"settings.json.tmp-" + dead + "-0123456789abcdef", false},
        {"settings.json.tmp-" + me + "-0123456789abcdef", false},
        {"settings.json.tmp-junk", false},
        {"settings.json.tmp-", false},
        {"settings.json.tmp-" + parent + "-0123456789abcdef", true},
        {"settings.json.corrupt-1", true},
        {"other.json.tmp-" + dead, true},
    };
    for (const auto& c : cases) std::ofstream(dir.path / c.name) << "{";
    // The link points at a file that has to survive, so the checks can tell removing the link from
    // removing its target.
    fs::create_symlink(dir.path / "settings.json.corrupt-1", dir.path / ("settings.json.tmp-" + dead + "-link"));
    block(dir.path / ("settings.json.tmp-" + dead + "-folder"));
    SettingsStore store(dir.path);
    for (const auto& c : cases) EXPECT_EQ(fs::exists(dir.path / c.name), c.stays) << c.name;
    // Asks about the link itself. A plain exists would follow it and report on the target instead.
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir.path / ("settings.json.tmp-" + dead + "-link"))));
    EXPECT_TRUE(fs::exists(dir.path / "settings.json.corrupt-1"));
    // A folder is none of the game's leftovers.
    EXPECT_TRUE(fs::exists(dir.path / ("settings.json.tmp-" + dead + "-folder")));
}

TEST(SettingsStoreTest, FailedRenameRemovesTheTempFile) {
    TempDir dir;
    SettingsStore store(dir.path);
    store.setInt("coins", 1);
    // Blocked after the store has loaded, otherwise the folder would make it read-only from the
    // start. The temp file can still be written beside it, and the save fails at the rename onto a
    // folder.
    block(store.file());
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(filesStarting(dir.path, "settings.json.tmp-").empty());
    fs::remove_all(store.file());
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(SettingsStore(dir.path).getInt("coins"), 1);
}

TEST(SettingsStoreTest, TickSavesOnceWritesAreASecondOld) {
    TempDir dir;
    SettingsStore store(dir.path);
    // Written before any tick: the first tick starts the clock.
    store.setInt("a", 1);
    store.tick(100.0);
    store.tick(100.99);
    EXPECT_FALSE(fs::exists(store.file()));
    store.tick(101.0);
    EXPECT_FALSE(store.dirty());
    EXPECT_EQ(SettingsStore(dir.path).getInt("a"), 1);

    // Counted from the first unsaved write, so steady writes still get saved.
    store.setInt("a", 2);
    store.tick(101.6);
    store.setInt("a", 3);
    store.tick(101.9);
    EXPECT_TRUE(store.dirty());
    store.tick(102.0);
    EXPECT_FALSE(store.dirty());
    EXPECT_EQ(SettingsStore(dir.path).getInt("a"), 3);

    // A failed save is retried a second later, not on every frame.
    store.setInt("a", 4);
    // Held by pointer so that the failure can be ended in the middle of the test. The failed try
    // at 103.0 restarts the wait, so 103.5 does nothing although saving would work by then, and
    // 104.0 saves.
    auto calls = std::make_unique<test::FailingFileCalls>(Call::Open, EIO);
    store.tick(103.0);
    EXPECT_TRUE(store.dirty());
    calls.reset();
    store.tick(103.5);
    EXPECT_TRUE(store.dirty());
    store.tick(104.0);
    EXPECT_FALSE(store.dirty());
    EXPECT_EQ(SettingsStore(dir.path).getInt("a"), 4);
}

// Child side of the kill test: saves flush after flush and reports each finished number on FD.
[[noreturn]] void saveUntilKilled(const fs::path& dir, int fd) {
    SettingsStore store(dir);
    // Padding keeps the file several blocks long, so a torn write would show.
    store.setString("pad", std::string(20000, 'p'));
    for (int n = 1; n <= 1000; ++n) {
        store.setInt("n", n);
        // Tied to \"n\" so that the parent can tell whether both values come from the same save.
        // Halves of such small numbers are exact in a float, so they can be compared for equality.
        store.setFloat("half", static_cast<float>(n) / 2);
        if (!store.flush()) ::_exit(2);
        // Reported after the flush has succeeded, so a number in the pipe is a save already on
        // disk. The parent reads nothing until the child is gone, which works because 1000 ints
        // are just 4000 bytes and fit in the pipe.
        if (::write(fd, &n, sizeof n) != sizeof n) ::_exit(3);
    }
    ::_exit(0);
}

// The last whole number the child reported, 0 for none.
int lastReported(int fd) {
    int last = 0, n = 0;
    while (::read(fd, &n, sizeof n) == sizeof n) last = n;
    // Reading stops at the end of the pipe, which comes once all write ends are closed. The parent
    // must have closed its own copy, or this would wait forever.
    return last;
}

TEST(SettingsStoreTest, KilledWhileSavingLeavesTheLastOrNextSave) {
    TempDir root;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("delay seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    for (int run = 0; run < 20; ++run) {
        const fs::path dir = root.path / ("run" + std::to_string(run));
        // The first runs die around the first save, the rest anywhere in the first ~1000.
        const int maxDelayUs = run < 4 ? 3000 : 300000;
        const auto delay = std::chrono::microseconds(std::uniform_int_distribution<int>(0, maxDelayUs)(rng));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            // Does not return, so the child cannot fall through into the parent's checks or go on
            // to run the remaining tests.
            saveUntilKilled(dir, fds[1]);
        }
        ::close(fds[1]);
        std::this_thread::sleep_for(delay);
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Being killed is the expected end, and exit code 0 is fine too, when all 1000 saves were
        // done before the signal. Codes 2 and 3 mean that a save or a report failed, which would
        // make the checks below meaningless.
        ASSERT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << "child failed to save";
        const int last = lastReported(fds[0]);
        ::close(fds[0]);

        SCOPED_TRACE("run " + std::to_string(run) + ", last reported save " + std::to_string(last));
        const std::size_t logStart = Log::capturedCount();
        SettingsStore store(dir);
        EXPECT_TRUE(Log::capturedSince(logStart).empty());
        // The child may die before its first save has created the folder. Listing a missing folder
        // would throw, so such a run ends here.
        if (!fs::exists(dir)) continue;
        EXPECT_TRUE(filesStarting(dir, "settings.json.corrupt-").empty());
        if (last == 0 && !store.has("n")) continue;
        const int n = store.getInt("n", -1);
        // With 5 as the last report, 5 or 6 may be on disk: the child can die after save 6 is in
        // place but before reporting it. An older number would mean that a finished save was lost.
        EXPECT_TRUE(n == last || n == last + 1) << "found " << n;
        EXPECT_EQ(store.getFloat("half"), static_cast<float>(n) / 2);
        EXPECT_EQ(store.getString("pad"), std::string(20000, 'p'));
    }
}

}  // namespace
}  // namespace pr
