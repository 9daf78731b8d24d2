// The stored level record: first-start defaults, whole-record saves, reset of the whole store, flushing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "state/Preferences.h"

namespace pr::test {

namespace fs = std::filesystem;

// Exercises the level record at three depths: the values it holds in memory, the engine's settings
// store, and the files that a second store reads back from the disk. The fixture gives each test
// an engine over an empty folder, and calling start() again stands for a restart. The record is
// loaded on the first Instance() call, so tests that prepare stored keys do so before it. A
// property setter saves the whole record, while a plain field write waits for the next save.
const char* const kRecordKeys[] = {"level",   "levelUnlock",   "score",        "rateUs",
                                   "control", "swordSelected", "sword1Unlock", "sword2Unlock"};

// Each test runs its own engine over a fresh data folder, as a fresh install would.
class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEchoStderr(false);
        // Removes a folder left by a run that was cut short, whose stored values would hide the
        // defaults.
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        start();
    }
    void TearDown() override {
        // The engine ends before its folder is removed, so it is not left running over files that
        // are gone.
        engine.reset();
        fs::remove_all(dataDir);
        Log::setEchoStderr(true);
    }
    // A new process on the same data folder.
    void start() {
        // The old engine goes first, so two engines never work on the same folder at once.
        engine.reset();
        EngineOptions o;
        o.assetRoot = std::string(PR_TEST_DATA) + "/engine/data/core";
        o.dataDir = dataDir;
        engine.emplace(o);
    }
    SettingsStore& store() { return engine->store(); }
    // What a new process would read from the disk.
    int onDisk(const std::string& key, int def) { return SettingsStore(dataDir).getInt(key, def); }

    // The process id and the test name keep tests that run side by side out of each other's
    // folder.
    fs::path dataDir = fs::temp_directory_path() / ("pr-prefs-" + std::to_string(::getpid()) + "-" +
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Optional, so that a test can end the engine and build another in its place.
    std::optional<Engine> engine;
};

TEST_F(PreferencesTest, FirstStartGivesDefaultsAndStoresNothingUntilASave) {
    Preferences& p = Preferences::Instance();
    EXPECT_EQ(&p, &Preferences::Instance());
    EXPECT_EQ(p.Level(), 1);
    EXPECT_EQ(p.LevelUnlock(), 1);
    EXPECT_EQ(p.Score(), 0);
    EXPECT_EQ(p.RateUs(), 1);
    EXPECT_EQ(p.SwordSelected(), 1);
    EXPECT_EQ(p.Sword1Unlock(), 0);
    EXPECT_EQ(p.Sword2Unlock(), 0);
    EXPECT_EQ(p.Control(), 1);
    // Reading the defaults above must not have stored them.
    for (const char* k : kRecordKeys) EXPECT_FALSE(store().has(k)) << k;
}

TEST_F(PreferencesTest, SettingOneValueWritesTheWholeRecordAndFlushesIt) {
    Preferences& p = Preferences::Instance();
    // Writing the field saves nothing by itself; the setter on the next line stores this 2 along
    // with its own 3.
    p._level = 2;
    p.LevelUnlock(3);
    // In the order of kRecordKeys: level 2 and levelUnlock 3 were set, the rest are defaults.
    const int want[] = {2, 3, 0, 1, 1, 1, 0, 0};
    for (std::size_t i = 0; i < std::size(kRecordKeys); ++i) {
        // The fallback of -1 tells a missing key from a stored 0.
        EXPECT_EQ(store().getInt(kRecordKeys[i], -1), want[i]) << kRecordKeys[i];
        EXPECT_EQ(onDisk(kRecordKeys[i], -1), want[i]) << kRecordKeys[i];
    }
    EXPECT_FALSE(store().dirty());
}

TEST_F(PreferencesTest, EachPropertySavesToItsOwnKey) {
    struct Case {
        const char* key;
        void (Preferences::*set)(int);
        int (Preferences::*get)() const;
    };
    // Getter and setter share one name; the member pointer types in Case pick the overload.
    const Case cases[] = {
        {"level", &Preferences::Level, &Preferences::Level},
        {"levelUnlock", &Preferences::LevelUnlock, &Preferences::LevelUnlock},
        {"score", &Preferences::Score, &Preferences::Score},
        {"rateUs", &Preferences::RateUs, &Preferences::RateUs},
        {"swordSelected", &Preferences::SwordSelected, &Preferences::SwordSelected},
        {"sword1Unlock", &Preferences::Sword1Unlock, &Preferences::Sword1Unlock},
        {"sword2Unlock", &Preferences::Sword2Unlock, &Preferences::Sword2Unlock},
        {"control", &Preferences::Control, &Preferences::Control},
    };
    // The values run from 41 to 48, all different, so a setter that wrote to another property's
    // key would show.
    int v = 40;
    for (const Case& c : cases) {
        (Preferences::Instance().*c.set)(++v);
        EXPECT_EQ(store().getInt(c.key, -1), v) << c.key;
    }
    // A restart reads every value back from the disk.
    start();
    // Counting from 40 again in the same order expects the same values as were set.
    v = 40;
    for (const Case& c : cases) EXPECT_EQ((Preferences::Instance().*c.get)(), ++v) << c.key;
}

TEST_F(PreferencesTest, ResetClearsTheWholeStoreAndRestoresDefaults) {
    store().setInt("balance", 900);
    store().setInt("ADS_KEY", 1);
    Preferences& p = Preferences::Instance();
    p._level = 4;
    p.Sword2Unlock(1);
    // The disk holds the balance too, so only a flush after clearing can remove it there.
    store().flush();
    ASSERT_EQ(onDisk("balance", -1), 900);
    p.Reset();
    // The reference taken before Reset is still used, so the record is restored in place.
    EXPECT_EQ(p.Level(), 1);
    EXPECT_EQ(p.Sword2Unlock(), 0);
    // Empty means that keys outside the record, such as balance, went too.
    EXPECT_TRUE(store().values().empty());
    EXPECT_EQ(onDisk("balance", -1), -1);
    EXPECT_EQ(onDisk("level", -1), -1);
}

TEST_F(PreferencesTest, KeysWrittenBeforeFirstUseAreLoaded) {
    // Stored before the first Instance() call, which is when the record reads them; score has no
    // key here and keeps its default.
    store().setInt("level", 5);
    store().setInt("levelUnlock", 7);
    store().setInt("control", 0);
    Preferences& p = Preferences::Instance();
    EXPECT_EQ(p.Level(), 5);
    EXPECT_EQ(p.LevelUnlock(), 7);
    EXPECT_EQ(p.Control(), 0);
    EXPECT_EQ(p.Score(), 0);
}

}  // namespace pr::test
