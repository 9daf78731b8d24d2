// Session scripts against a small scene: paths, writes, buttons, log checks and exit statuses.
#include <gtest/gtest.h>

#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/engine/ScriptFixture.h"
#include "tests/engine/TestProbe.h"

namespace pr::test {

// Runs whole scripts against the test scenes and checks their exit status, their FAIL lines and
// what they leave in the engine. Status 0 means that every line held, 1 that some line failed
// while the rest still ran, and 2 that the script could not be carried out. run() builds a new
// runner for each text on the same engine, so scene, clock and log last from one call to the next
// within a test. Tests that need the same runner twice, or its screenshot hook, build their own.
class ScriptRunnerTest : public ScriptFixture {};

TEST_F(ScriptRunnerTest, PathsReachMembersListsObjectsAndStatics) {
    // A static member belongs to the class and not to the scene, so a value left by another test
    // would still be there.
    TestProbe::shared = 0;
    // `TestProbe.shared` is set before any scene is started, which works because a static needs no
    // instance. The other paths need Gamma, where a bare class name means instance 0 and `#1` the
    // second, inactive one.
    EXPECT_EQ(run(R"(
set TestProbe.shared 7
start Gamma
expect TestProbe.shared == 7
expect TestProbe.label == target
expect TestProbe.items.count == 2
expect TestProbe.items[1].active == false
expect TestProbe.items[1].name == Hidden
expect TestProbe#1.label == hidden
set TestProbe#1.active true
expect TestProbe#1.activeInHierarchy == true
expect Text.text == "Go!"
set Text.text "Ready"
expect Text.text == Ready
set TestProbe.object.position.x 4.5
expect TestProbe.position.x == 4.5
expect TestProbe.position.y == 0
expect TestProbe.frames == 0
frames 3
expect TestProbe.frames == 3
expect TestProbe.frames >= 3
expect TestProbe.frames < 3.5
expect TestProbe.buddy == none
expect instances TestProbe == 2
)"),
              0)
        << out.str();
    EXPECT_EQ(TestProbe::shared, 7);
}

TEST_F(ScriptRunnerTest, ButtonsClickOnlyWhenActiveAndInteractable) {
    // `call` runs the method directly, so it still counts after the button stops being
    // interactable: hits go from 1 to 2. `click` needs an active, interactable button bound to
    // that method with that argument, which is why hitWith 2 can be clicked and hitWith 3 cannot.
    EXPECT_EQ(run(R"(
start Gamma
click TestProbe.hit
click TestProbe.hitWith 2
expect TestProbe.hits == 1
expect clickable TestProbe.hit true
expect clickable TestProbe.hitWith 3 false
set Button#0.interactable false
expect clickable TestProbe.hit false
call TestProbe.hit
expect TestProbe.hits == 2
)"),
              0)
        << out.str();
    EXPECT_EQ(run("start Gamma\nclick TestProbe.hitWith 3\n"), 1);
    EXPECT_NE(out.str().find("FAIL line 2: click TestProbe.hitWith 3: no active, interactable button"),
              std::string::npos)
        << out.str();
}

TEST_F(ScriptRunnerTest, LogExpectationsMoveAndCount) {
    EXPECT_EQ(run(R"(
start Gamma
call TestProbe.hit
expect nolog "countdown start 1"
mark
expect logcount "x" 0
)"),
              0)
        << out.str();
    auto* probe = eng().world().findByPath("Target")->getComponent<TestProbe>();
    // Two routines started from outside the script put the same line into the log twice, giving
    // the next script two matches to use up.
    probe->startRoutine("countdown", 1.0);
    probe->startRoutine("countdown", 1.0);
    EXPECT_EQ(run(R"(
expect log "countdown start 1"
expect logcount "countdown start 1" 1
expect log "countdown start 1"
expect nolog "countdown start 1"
expect log "countdown start 1"
)"),
              1)
        << out.str();
    EXPECT_NE(out.str().find("FAIL line 6"), std::string::npos) << out.str();
}

TEST_F(ScriptRunnerTest, FailuresAreReportedWithTheirLineAndTheScriptGoesOn) {
    EXPECT_EQ(run(R"(start Gamma
expect TestProbe.label == other
expect NoSuchClass.x == 1
expect TestProbe.nosuch == 1
set TestProbe.frames 1.5
expect TestProbe.items[9].active == true
expect scene Gamma
)"),
              1);
    const std::string o = out.str();
    EXPECT_NE(o.find("FAIL line 2"), std::string::npos) << o;
    EXPECT_NE(o.find("FAIL line 3: expect NoSuchClass.x == 1: unknown class 'NoSuchClass'"), std::string::npos) << o;
    EXPECT_NE(o.find("FAIL line 4"), std::string::npos) << o;
    EXPECT_NE(o.find("FAIL line 5: set TestProbe.frames 1.5: the member refused that value"), std::string::npos) << o;
    EXPECT_NE(o.find("FAIL line 6"), std::string::npos) << o;
    EXPECT_EQ(o.find("FAIL line 7"), std::string::npos) << o;
}

TEST_F(ScriptRunnerTest, AnInstanceOrListIndexIsAPlainDecimalWithinRange) {
    // Each line would hold, reading the first instance or item, were its index misread.
    const char* lines[] = {
        "TestProbe#4294967295.label == target", "TestProbe#2.label == target",
        "TestProbe#+0.label == target",         "TestProbe#-1.label == target",
        "TestProbe#0x0.label == target",        "TestProbe#.label == target",
        "TestProbe.items[+0].name == Target",   "TestProbe.items[4294967296].name == Target",
    };
    // In 32 bits 4294967296 would wrap to 0 and find the first item. `#2` is one past the end, as
    // Gamma has two probes, numbered 0 and 1.
    for (const char* line : lines) {
        EXPECT_EQ(run(std::string("start Gamma\nexpect ") + line + "\n"), 1) << line << out.str();
        EXPECT_NE(out.str().find("FAIL line 2"), std::string::npos) << out.str();
    }
    // The control case: with a plain 0 the same two paths hold, so the failures above come from
    // the index and nothing else.
    EXPECT_EQ(run("start Gamma\nexpect TestProbe#0.label == target\nexpect TestProbe.items[0].name == Target\n"), 0)
        << out.str();
}

TEST_F(ScriptRunnerTest, PathsReadTheSizeOfATexture) {
    EXPECT_EQ(run(R"(start Pictures
expect RawImage.texture.width == 512
expect RawImage.texture.height == 256
expect TestProbe.buddy.RawImage.texture.height == 256
expect RawImage.texture.name == textures/Promo512
expect RawImage#1.texture.width == 0
expect RawImage.texture.depth == 1
set RawImage.texture.width 64
)"),
              1);
    const std::string o = out.str();
    for (const char* line : {"line 2", "line 3", "line 4", "line 5"}) EXPECT_EQ(o.find(line), std::string::npos) << o;
    EXPECT_NE(
        o.find("FAIL line 6: expect RawImage#1.texture.width == 0: 'width' read through a reference that is none"),
        std::string::npos)
        << o;
    EXPECT_NE(o.find("FAIL line 7: expect RawImage.texture.depth == 1: no member 'depth' on texture"),
              std::string::npos)
        << o;
    EXPECT_NE(o.find("FAIL line 8: set RawImage.texture.width 64: this path cannot be written"), std::string::npos)
        << o;
}

TEST_F(ScriptRunnerTest, StoreAndPlatformCommands) {
    // No scene is started: the store and the platform belong to the engine, not to a scene.
    // `absent` is how a script asks for a key that is not there, after `del` as well as after
    // `clear`.
    EXPECT_EQ(run(R"(
store set balance 2000
store set ratio 0.5
store set name "Ann Lee"
expect store balance 2000
expect store ratio 0.5
expect store name "Ann Lee"
store del balance
expect store balance absent
store clear
expect store name absent
platform kind Android
platform memory 1024
platform internet none
)"),
              0)
        << out.str();
    EXPECT_EQ(eng().platform().kind(), PlatformKind::Android);
    EXPECT_EQ(eng().platform().systemMemoryMB(), 1024);
    EXPECT_EQ(eng().platform().reachability(), Reachability::NotReachable);
}

TEST_F(ScriptRunnerTest, FirstWaitLoadsBuildIndexZeroAndWaitUsesWholeFrames) {
    // Without a `start`, the first wait brings in the scene at build index 0, here Alpha. Half a
    // second at 60 frames a second is 30 frames, the count checked next.
    EXPECT_EQ(run("wait 0.5\nexpect scene Alpha\n"), 0) << out.str();
    EXPECT_EQ(eng().time().frameCount(), 30u);
    // A start that cannot be done gives status 2, unlike a failed expectation, which gives 1.
    EXPECT_EQ(run("start Bad\n"), 2);
}

TEST_F(ScriptRunnerTest, InputCommandsQueueEventsForTheNextFrameAndScreenSetsTheSize) {
    EXPECT_EQ(run(R"(
start Gamma
screen 720 1280
key Space
keyup Space
tap 10 20.5
pointer move 1 2
pointer down 3 4
pointer up 5 6
frames 1
)"),
              0)
        << out.str();
    EXPECT_EQ(eng().screenWidth(), 720);
    EXPECT_EQ(eng().screenHeight(), 1280);
    using K = InputEvent::Kind;
    const struct {
        K kind;
        float x, y;
    } want[] = {{K::KeyDown, 0, 0},     {K::KeyUp, 0, 0},       {K::PointerDown, 10, 20.5f}, {K::PointerUp, 10, 20.5f},
                {K::PointerMove, 1, 2}, {K::PointerDown, 3, 4}, {K::PointerUp, 5, 6}};
    const auto& events = eng().input().events();
    // Has to stop the test on a mismatch, as the loop below uses the index of an event to read
    // `want`.
    ASSERT_EQ(events.size(), std::size(want));
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].kind, want[i].kind) << i;
        EXPECT_FLOAT_EQ(events[i].x, want[i].x) << i;
        EXPECT_FLOAT_EQ(events[i].y, want[i].y) << i;
    }
    EXPECT_EQ(events[0].key, Key::Space);
    // A key followed by its keyup is a whole press: down and up in that frame, not held after it.
    EXPECT_TRUE(eng().input().keyDown(Key::Space));
    EXPECT_TRUE(eng().input().keyUp(Key::Space));
    EXPECT_FALSE(eng().input().keyHeld(Key::Space));
    // The parser accepts any word as a key name; the name is looked up when the line runs, so this
    // is a failed line and not a malformed script.
    EXPECT_EQ(run("keyup Nope\n"), 1);
    EXPECT_NE(out.str().find("FAIL line 1: keyup Nope: unknown key name"), std::string::npos) << out.str();
}

TEST_F(ScriptRunnerTest, ScreenshotFailsItsLineWithoutAWindowAndOtherwiseAsksTheHook) {
    out.str("");
    {
        ScriptRunner r(eng(), out);
        // No hook is set on this runner, so the screenshot line fails by itself and the line after
        // it still runs.
        EXPECT_EQ(r.runText("start Gamma\nscreenshot shot.png\nexpect scene Gamma\n", "t.script"), 1);
    }
    EXPECT_NE(out.str().find("FAIL line 2: screenshot shot.png: screenshot needs a window: run without --headless"),
              std::string::npos)
        << out.str();
    EXPECT_EQ(out.str().find("FAIL line 3"), std::string::npos) << out.str();

    std::vector<std::string> asked;
    out.str("");
    ScriptRunner r(eng(), out);
    // The text put in `error` becomes the reason on the FAIL line. Returning error.empty() relies
    // on `error` arriving empty, so the first file succeeds and the second fails.
    r.screenshot = [&](const std::string& file, std::string& error) {
        asked.push_back(file);
        if (file == "full/disk.png") error = "full/disk.png: no space left";
        return error.empty();
    };
    EXPECT_EQ(r.runText("screenshot shots/a.png\nscreenshot full/disk.png\n", "t.script"), 1);
    EXPECT_EQ(asked, (std::vector<std::string>{"shots/a.png", "full/disk.png"}));
    EXPECT_NE(out.str().find("FAIL line 2: screenshot full/disk.png: full/disk.png: no space left"), std::string::npos)
        << out.str();
    EXPECT_EQ(out.str().find("FAIL line 1"), std::string::npos) << out.str();
}

TEST_F(ScriptRunnerTest, SetTimescaleZeroHoldsGameTimeStillWhileFramesGoOn) {
    ScriptRunner r(eng(), out);
    ASSERT_EQ(r.runText("start Gamma\nframes 6\n", "t.script"), 0) << out.str();
    const double before = eng().time().time();
    // `wait` counts real frames and not scaled time, or it would never end at a time scale of 0.
    // One second adds 60 frames to the 6 already run, which makes 66.
    EXPECT_EQ(r.runText("set timescale 0\nexpect timescale 0\nwait 1\nexpect TestProbe.frames == 66\n", "t.script"), 0)
        << out.str();
    // Exact equality is right here because each frame adds zero. The check at half speed sums many
    // small steps, so it allows a rounding error.
    EXPECT_EQ(eng().time().time(), before);
    EXPECT_EQ(r.runText("set timescale 0.5\nexpect timescale 0.5\nwait 1\n", "t.script"), 0) << out.str();
    EXPECT_NEAR(eng().time().time(), before + 0.5, 1e-9);
}

}  // namespace pr::test
