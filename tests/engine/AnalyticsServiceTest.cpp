// The analytics file: lines in order with their parameters, the cap, damaged files at start, memory-only runs,
// folders that cannot be written and links in the file's place.
#include "engine/analytics/AnalyticsService.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/engine/AnalyticsRig.h"
#include "tests/engine/TestFolder.h"

namespace pr::test {
namespace {

namespace fs = std::filesystem;
using Params = std::vector<std::pair<std::string, std::string>>;

// Every line of the file is a whole event; the names in order.
std::vector<std::string> namesIn(const AnalyticsRig& rig) {
    // A failed EXPECT does not end the test, so a damaged line is reported here and then skipped;
    // the names returned may be fewer than the lines in the file.
    std::vector<std::string> names;
    for (const auto& l : rig.lines()) {
        // With exceptions off, text that does not parse gives a discarded value, for which
        // is_object() is false, so the check below also covers broken JSON.
        nlohmann::json j = nlohmann::json::parse(l, nullptr, false);
        EXPECT_TRUE(j.is_object() && j.contains("name")) << l;
        if (j.is_object() && j.contains("name")) names.push_back(j["name"].get<std::string>());
    }
    return names;
}

// Anything in the data folder besides the analytics file counts as a leftover, whatever its name.
bool tempFilesLeft(const AnalyticsRig& rig) {
    for (const auto& e : fs::directory_iterator(rig.data))
        if (e.path().filename() != "analytics.jsonl") return true;
    return false;
}

TEST(AnalyticsServiceTest, LinesAreWrittenInOrderWithTheirParametersInTheOrderGiven) {
    AnalyticsRig rig;
    // The clock is set directly, without a step, so no tick runs between the sends. 1.5 and 2.25
    // are exact in binary, which lets the expected text be compared character by character.
    rig.now = 1.5;
    rig.send("level_start", {{"level", "3"}, {"mode", "hard"}});
    rig.now = 2.25;
    // The keys z, a, m are out of alphabetical order, so a writer that sorted them would fail
    // here.
    rig.send("say \"hi\"", {{"z", "1"}, {"a", "\xc3\xbc"}, {"m", "line\nbreak"}});
    rig.send("no_params");
    const auto lines = rig.lines();
    ASSERT_EQ(lines.size(), 3u) << rig.text();
    EXPECT_EQ(lines[0], R"({"time":1.5,"name":"level_start","params":{"level":"3","mode":"hard"}})");
    // In this raw string \" and \n are the two-character JSON escapes as they stand in the file,
    // so a newline in a value never splits the event's line. The ü is the bytes c3 bc, written
    // unescaped.
    EXPECT_EQ(lines[1], R"({"time":2.25,"name":"say \"hi\"","params":{"z":"1","a":"ü","m":"line\nbreak"}})");
    EXPECT_EQ(lines[2], R"({"time":2.25,"name":"no_params","params":{}})");
    EXPECT_EQ(rig.service->file(), rig.file());

    const auto& recent = rig.service->recent();
    ASSERT_EQ(recent.size(), 3u);
    EXPECT_EQ(rig.service->sentCount(), 3u);
    EXPECT_EQ(recent[1].name, "say \"hi\"");
    EXPECT_EQ(recent[1].params, (Params{{"z", "1"}, {"a", "\xc3\xbc"}, {"m", "line\nbreak"}}));
    EXPECT_DOUBLE_EQ(recent[1].time, 2.25);
}

TEST(AnalyticsServiceTest, WithoutADataFolderEventsAreKeptInMemoryOnly) {
    AnalyticsRig rig(false);
    EXPECT_TRUE(rig.service->file().empty());
    // Three more than the recent list holds, so e0, e1 and e2 fall out and e3 becomes its front,
    // while the sent and unsent counts still include all of them.
    for (std::size_t i = 0; i < AnalyticsService::kRecent + 3; ++i) rig.send("e" + std::to_string(i));
    EXPECT_FALSE(fs::exists(rig.file()));
    // The rig makes only its outer folder; a data folder created by the service would show up
    // here.
    EXPECT_TRUE(fs::is_empty(rig.dir));
    EXPECT_EQ(rig.service->sentCount(), AnalyticsService::kRecent + 3);
    ASSERT_EQ(rig.service->recent().size(), AnalyticsService::kRecent);
    EXPECT_EQ(rig.service->recent().front().name, "e3");
    EXPECT_EQ(rig.service->recent().back().name, "e" + std::to_string(AnalyticsService::kRecent + 2));
    EXPECT_EQ(rig.service->unsent(), AnalyticsService::kRecent + 3);
}

TEST(AnalyticsServiceTest, OverTheCapTheOldestHalfOfTheLinesIsDropped) {
    AnalyticsRig rig;
    const std::string filler(1000, 'x');
    std::size_t before = 0;
    int sent = 0;
    // Each send normally raises unsent() by one. The first send that does not has set off the
    // drop, and the break leaves `sent` as that event's number and `before` as the count just
    // ahead of it.
    for (; sent < 5000; ++sent) {
        before = rig.service->unsent();
        rig.send("e" + std::to_string(sent), {{"filler", filler}});
        if (rig.service->unsent() <= before) break;
    }
    ASSERT_LT(sent, 5000) << "the cap never dropped anything";
    // The half is rounded up. With 5 lines held, e0 to e4, 3 are dropped; e3 and e4 stay and the
    // new e5 joins them, which makes 5 - 3 + 1 = 3 lines starting at e3.
    const std::size_t dropped = (before + 1) / 2;
    const auto names = namesIn(rig);
    ASSERT_EQ(names.size(), before - dropped + 1);
    EXPECT_EQ(names.front(), "e" + std::to_string(dropped));
    EXPECT_EQ(names.back(), "e" + std::to_string(sent));
    EXPECT_LE(fs::file_size(rig.file()), AnalyticsService::kFileCap);
    EXPECT_FALSE(tempFilesLeft(rig));
    // Appending goes on after the rewrite.
    rig.send("after");
    EXPECT_EQ(namesIn(rig).back(), "after");
}

TEST(AnalyticsServiceTest, TenTimesTheCapsWorthOfEventsLeavesTheFileUnderTheCap) {
    // Small events as the game sends them, large ones, and ones close to a third of the cap.
    for (std::size_t size : {std::size_t{8}, std::size_t{4000}, std::size_t{300000}}) {
        SCOPED_TRACE(size);
        AnalyticsRig rig;
        const std::string value(size, 'v');
        std::size_t bytes = 0;
        int n = 0;
        while (bytes < 10 * AnalyticsService::kFileCap) {
            rig.send("e" + std::to_string(n++), {{"value", value}, {"level", std::to_string(n % 10)}});
            // An estimate of the line's length: the value plus about 60 bytes for the JSON around
            // it. It only decides when to stop sending.
            bytes += size + 60;
            // Checked after every send, so the file may not pass the cap even briefly between two
            // trims.
            ASSERT_LE(fs::file_size(rig.file()), AnalyticsService::kFileCap);
        }
        const auto names = namesIn(rig);
        ASSERT_FALSE(names.empty());
        EXPECT_EQ(names.back(), "e" + std::to_string(n - 1));
        EXPECT_EQ(names.size(), rig.service->unsent());
    }
}

TEST(AnalyticsServiceTest, DamagedLinesAreDroppedAtStartAndTheRestKept) {
    const std::string a = R"({"time":1,"name":"a","params":{}})";
    const std::string b = R"({"time":2,"name":"b","params":{"k":"v"}})";
    struct Case {
        const char* what;
        std::string content;
        std::vector<std::string> kept;
        bool logged;
    };
    // A line counts as whole only with its newline, so the complete event b is dropped when that
    // is missing. Valid JSON is not enough either: an array, or an object whose time is a string,
    // goes too.
    const std::vector<Case> cases = {
        {"whole lines", a + "\n" + b + "\n", {"a", "b"}, false},
        {"a crash mid-append", a + "\n" + b + "\n" + R"({"time":3,"na)", {"a", "b"}, true},
        {"a last line without its newline", a + "\n" + b, {"a"}, true},
        {"garbage between lines",
         a + "\nnot json at all\n[1,2]\n{\"time\":\"x\",\"name\":\"c\"}\n\n" + b + "\n",
         {"a", "b"},
         true},
        {"nothing whole", "\x01\x02{{{", {}, true},
        {"an empty file", "", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnalyticsRig rig;
        rig.write(c.content);
        // The rig's constructor has already started a service on an empty folder; only a new one
        // reads the content just written.
        rig.restart();
        // One log line per start, however many lines were dropped; the garbage case loses several
        // and still logs once.
        EXPECT_EQ(rig.logCount("Analytics file"), c.logged ? 1 : 0);
        EXPECT_EQ(rig.service->unsent(), c.kept.size());
        // Read before anything is sent, so the damaged lines must already be gone from the file
        // itself, not just from memory.
        EXPECT_EQ(namesIn(rig), c.kept);
        // Had a cut-off tail stayed in the file, this event would be joined to it and neither
        // would parse.
        rig.send("new");
        auto names = namesIn(rig);
        ASSERT_FALSE(names.empty());
        EXPECT_EQ(names.back(), "new");
        EXPECT_EQ(names.size(), c.kept.size() + 1);
    }
}

TEST(AnalyticsServiceTest, AFileOverTheCapIsTrimmedAtStart) {
    AnalyticsRig rig;
    std::string content;
    const std::string line = R"({"time":1,"name":"old","params":{"v":")" + std::string(1000, 'v') + "\"}}\n";
    while (content.size() < 2 * AnalyticsService::kFileCap) content += line;
    rig.write(content);
    rig.restart();
    EXPECT_LE(fs::file_size(rig.file()), AnalyticsService::kFileCap);
    // Halving twice the cap leaves about the cap, and halving again about half of it. A quarter
    // accepts both but fails if the trim throws nearly everything away.
    EXPECT_GT(fs::file_size(rig.file()), AnalyticsService::kFileCap / 4);
    EXPECT_EQ(rig.lines().size(), rig.service->unsent());
}

TEST(AnalyticsServiceTest, AFolderThatCannotBeWrittenLogsOnceAndTheGameGoesOn) {
    struct Case {
        const char* what;
        void (*block)(const AnalyticsRig&);
    };
    const Case cases[] = {
        // A folder full of something else where the file should be: it cannot be read or replaced, even by root.
        {"the file is a folder", [](const AnalyticsRig& r) { fs::create_directories(r.file() / "keep"); }},
        // The data folder is a plain file: nothing can be made in it.
        {"the data folder is a file",
         [](const AnalyticsRig& r) {
             fs::remove_all(r.data);
             std::ofstream(r.data) << "x";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnalyticsRig rig;
        // The obstacle has to be in place before the restart, so that the new service meets it
        // from its start.
        c.block(rig);
        rig.restart();
        for (int i = 0; i < 50; ++i) {
            rig.send("e" + std::to_string(i));
            // Twenty ticks of one second after each event, 1000 seconds in all, give any later
            // attempts to write time to happen; they must not log again.
            rig.stepFor(20.0, 1.0);
        }
        EXPECT_EQ(rig.logCount("Analytics file"), 1);
        EXPECT_EQ(rig.service->recent().size(), 50u);
        EXPECT_EQ(rig.service->unsent(), 50u);
        // The obstacle is still there at the end: the first half holds for the folder case, the
        // second for the plain file.
        EXPECT_TRUE(fs::exists(rig.file() / "keep") || fs::is_regular_file(rig.data));
    }
}

TEST(AnalyticsServiceTest, EventsKeptInMemoryReachTheFileOnceItCanBeWrittenAgain) {
    AnalyticsRig rig;
    fs::remove_all(rig.data);
    std::ofstream(rig.data) << "x";
    rig.restart();
    rig.send("a");
    rig.send("b");
    EXPECT_EQ(rig.logCount("Analytics file"), 1);
    // This leaves no data folder at all, so the service has to create it as well as the file. No
    // event is sent before the check, so the ticks alone must write a and b.
    fs::remove(rig.data);
    rig.stepFor(2.0);
    EXPECT_EQ(namesIn(rig), (std::vector<std::string>{"a", "b"}));
    rig.send("c");
    EXPECT_EQ(namesIn(rig), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(rig.logCount("Analytics file"), 1);
}

TEST(AnalyticsServiceTest, AnOutboxThatIsALinkNeverReachesWhatItLeadsTo) {
    const struct {
        const char* what;
        bool plantedBeforeStart;
    } cases[] = {
        // Read at start as no file: never touched, the events live in memory.
        {"a link there at start", true},
        // Refused at the first append: kept in memory, then the file is written anew in place of the link.
        {"a link planted after start", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AnalyticsRig rig;
        const fs::path outside = rig.dir / "outside.jsonl";
        // The target exists and is empty, so the link is not dangling and a write that followed it
        // would show as content.
        std::ofstream(outside) << "";
        auto plant = [&] {
            fs::create_directories(rig.data);
            fs::create_symlink(outside, rig.file());
        };
        if (c.plantedBeforeStart) plant();
        rig.restart();
        // Planted after the restart, the link is unknown to the running service, which started on
        // a folder without the file.
        if (!c.plantedBeforeStart) plant();
        for (const char* name : {"a", "b", "c"}) rig.send(name);
        rig.stepFor(2.0);
        EXPECT_EQ(readWholeFile(outside), "") << "lines that reached the link's target";
        EXPECT_EQ(rig.service->recent().size(), 3u);
        EXPECT_EQ(rig.service->unsent(), 3u);
        EXPECT_EQ(rig.logCount("Analytics file"), 1);
        // symlink_status looks at the link itself; status would follow it and report a regular
        // file in both cases.
        EXPECT_EQ(fs::symlink_status(rig.file()).type(),
                  c.plantedBeforeStart ? fs::file_type::symlink : fs::file_type::regular);
    }
}

}  // namespace
}  // namespace pr::test
