// Tests for the settings store: typed round trips, corrupt files, failed saves, tick timing and kills.
#include "engine/SettingsStore.h"

#include "engine/Log.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

namespace pr {
namespace {

namespace fs = std::filesystem;

// A fresh folder under the system temp folder, removed with the test.
struct TempDir {
    fs::path path = fs::temp_directory_path() / ("pr-settings-" + std::to_string(::getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    TempDir() {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
};

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Files in DIR whose names start with PREFIX.
std::vector<fs::path> filesStarting(const fs::path& dir, const std::string& prefix) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    }
    return found;
}

fs::path tempPathOfThisProcess(const fs::path& dir) {
    return dir / ("settings.json.tmp-" + std::to_string(::getpid()));
}

// A non-empty folder where a file must go: the write fails even for root.
void block(const fs::path& path) {
    fs::create_directories(path / "blocker");
}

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
    store.setFloat("denormal", FLT_TRUE_MIN);
    store.setFloat("up", inf);
    store.setFloat("down", -inf);
    store.setString("empty", "");
    store.setString("name", "h\xc3\xa9llo \"quoted\" back\\slash\nnext\tline");
    store.setString("gone", "removed before saving");
    store.remove("gone");
    ASSERT_TRUE(store.flush());

    SettingsStore reloaded(dir.path / "nested" / "folder");
    EXPECT_EQ(reloaded.values(), store.values());
    EXPECT_FALSE(reloaded.has("gone"));
    EXPECT_FALSE(reloaded.dirty());

    // Each value keeps its type by name, and floats are written in their short form.
    auto j = nlohmann::json::parse(readFile(store.file()));
    EXPECT_EQ(j["format"], 1);
    EXPECT_EQ(j["values"]["balance"], nlohmann::json({{"int", 420}}));
    EXPECT_EQ(j["values"]["ratio"]["float"].get<double>(), 0.1);
    EXPECT_EQ(j["values"]["empty"], nlohmann::json({{"text", ""}}));
}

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
    ASSERT_TRUE(store.dirty());
    ASSERT_TRUE(store.flush());
    EXPECT_TRUE(SettingsStore(dir.path).values().empty());
}

TEST(SettingsStoreTest, WrongTypeReadsAsDefault) {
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

TEST(SettingsStoreTest, InMemoryStoreNeverTouchesDisk) {
    SettingsStore store;
    EXPECT_TRUE(store.file().empty());
    store.setInt("a", 1);
    EXPECT_TRUE(store.dirty());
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
    EXPECT_FALSE(fs::exists(dir.path / "not-yet"));
}

TEST(SettingsStoreTest, CorruptFileIsSetAsideWithOneLogLine) {
    const struct {
        const char* what;
        std::string content;
    } cases[] = {
        {"cut short", R"({"format":1,"values":{"a":{"int":1})"},
        {"empty", ""},
        {"binary", std::string("\0\xff\xfe junk", 9)},
        {"array", "[1,2]"},
        {"no format", R"({"values":{}})"},
        {"newer format", R"({"format":2,"values":{}})"},
        {"values not an object", R"({"format":1,"values":[]})"},
        {"untyped value", R"({"format":1,"values":{"a":5}})"},
        {"unknown type", R"({"format":1,"values":{"a":{"bool":true}}})"},
        {"two types", R"({"format":1,"values":{"a":{"int":1,"text":"x"}}})"},
        {"int out of range", R"({"format":1,"values":{"a":{"int":3000000000}}})"},
        {"int holding text", R"({"format":1,"values":{"a":{"int":"5"}}})"},
        {"float out of range", R"({"format":1,"values":{"a":{"float":1e300}}})"},
        {"text holding a number", R"({"format":1,"values":{"a":{"text":5}}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        std::ofstream(dir.path / "settings.json", std::ios::binary) << c.content;
        const std::size_t logStart = Log::capturedCount();
        SettingsStore store(dir.path);
        EXPECT_TRUE(store.values().empty());
        EXPECT_EQ(Log::capturedSince(logStart).size(), 1u);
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

TEST(SettingsStoreTest, UnreadableFileIsSetAside) {
    TempDir dir;
    block(dir.path / "settings.json");
    const std::size_t logStart = Log::capturedCount();
    SettingsStore store(dir.path);
    EXPECT_EQ(Log::capturedSince(logStart).size(), 1u);
    EXPECT_FALSE(fs::exists(store.file()));
    EXPECT_EQ(filesStarting(dir.path, "settings.json.corrupt-").size(), 1u);
}

TEST(SettingsStoreTest, StrayTempFileIsIgnored) {
    TempDir dir;
    SettingsStore first(dir.path);
    first.setInt("a", 1);
    ASSERT_TRUE(first.flush());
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
    block(tempPathOfThisProcess(dir.path));
    const std::size_t logStart = Log::capturedCount();
    EXPECT_FALSE(store.flush());
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(store.dirty());
    EXPECT_EQ(Log::capturedSince(logStart).size(), 1u);
    EXPECT_EQ(readFile(store.file()), before);

    fs::remove_all(tempPathOfThisProcess(dir.path));
    EXPECT_TRUE(store.flush());
    EXPECT_FALSE(store.dirty());
    EXPECT_EQ(SettingsStore(dir.path).getInt("coins"), 2);

    // A new streak of failures is reported again.
    store.setInt("coins", 3);
    block(tempPathOfThisProcess(dir.path));
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(Log::capturedSince(logStart).size(), 2u);
}

TEST(SettingsStoreTest, FailedRenameRemovesTheTempFile) {
    TempDir dir;
    SettingsStore store(dir.path);
    store.setInt("coins", 1);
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
    block(tempPathOfThisProcess(dir.path));
    store.tick(103.0);
    EXPECT_TRUE(store.dirty());
    fs::remove_all(tempPathOfThisProcess(dir.path));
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
        store.setFloat("half", static_cast<float>(n) / 2);
        if (!store.flush()) ::_exit(2);
        if (::write(fd, &n, sizeof n) != sizeof n) ::_exit(3);
    }
    ::_exit(0);
}

// The last whole number the child reported, 0 for none.
int lastReported(int fd) {
    int last = 0, n = 0;
    while (::read(fd, &n, sizeof n) == sizeof n) last = n;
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
            saveUntilKilled(dir, fds[1]);
        }
        ::close(fds[1]);
        std::this_thread::sleep_for(delay);
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << "child failed to save";
        const int last = lastReported(fds[0]);
        ::close(fds[0]);

        SCOPED_TRACE("run " + std::to_string(run) + ", last reported save " + std::to_string(last));
        const std::size_t logStart = Log::capturedCount();
        SettingsStore store(dir);
        EXPECT_TRUE(Log::capturedSince(logStart).empty());
        if (!fs::exists(dir)) continue;
        EXPECT_TRUE(filesStarting(dir, "settings.json.corrupt-").empty());
        if (last == 0 && !store.has("n")) continue;
        const int n = store.getInt("n", -1);
        EXPECT_TRUE(n == last || n == last + 1) << "found " << n;
        EXPECT_EQ(store.getFloat("half"), static_cast<float>(n) / 2);
        EXPECT_EQ(store.getString("pad"), std::string(20000, 'p'));
    }
}

}  // namespace
}  // namespace pr
