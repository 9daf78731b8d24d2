// The window loop on a stand-in window: it holds still while the window is away, draws only frames that changed,
// holds the sound under a full-screen ad, never waits for the sound device, stops on quit, and screenshots what the
// renderer drew.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "app/WindowRun.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ThreadStarter.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/VoiceMixer.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneDrawList.h"
#include "engine/shared/Mesh.h"
#include "engine/window/Window.h"
#include "tests/engine/EngineFixture.h"

namespace pr::test {
namespace {

class FakeRenderer : public Renderer {
public:
    void draw(const SceneDrawList&, const UiDrawList&, int, int) override {
        ++draws;
        if (paintingFrames > 0) --paintingFrames;
    }
    bool readPixels(int w, int h, std::vector<std::uint8_t>& rgba) override {
        rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
        // The top-left pixel is red, so a flipped picture shows.
        rgba[0] = 255;
        return true;
    }
    void setFont(std::shared_ptr<Font>) override {}
    bool painting() const override { return paintingFrames > 0; }
    int draws = 0;
    // Frames still to draw before every picture is painted.
    int paintingFrames = 0;
};

class FakeWindow : public Window {
public:
    void pollEvents(Engine&) override { ++polls; }
    void present() override { ++presents; }
    int width() const override { return 64; }
    int height() const override { return 32; }
    bool focused() const override { return isFocused; }
    void setFullscreen(bool on) override { full = on; }
    bool fullscreen() const override { return full; }
    float dpi() const override { return 144; }
    Renderer& renderer() override { return fake; }
    bool takeRedrawRequest() override { return std::exchange(redraw, false); }
    FakeRenderer fake;
    bool isFocused = true, full = false, redraw = false;
    int polls = 0, presents = 0;
};

// Records what the window run asks of its sound device, into a log that outlives it.
class FakeAudioDevice : public AudioDevice {
public:
    struct Record {
        bool opened = false, mixerAlive = false;
        int pumps = 0, closes = 0;
        std::vector<bool> pauses;
    };
    explicit FakeAudioDevice(Record& record) : record_(record) {}
    bool open(VoiceMixer& mixer) override {
        mixer_ = &mixer;
        record_.opened = record_.mixerAlive = true;
        return true;
    }
    bool isOpen() const override { return mixer_ != nullptr; }
    void setPaused(bool paused) override { record_.pauses.push_back(paused); }
    void close() override {
        // Still there to be let go of: the mixer goes after its device.
        if (mixer_) record_.mixerAlive = mixer_->sampleRate() > 0;
        mixer_ = nullptr;
        ++record_.closes;
    }
    void pump() override { ++record_.pumps; }

private:
    Record& record_;
    VoiceMixer* mixer_ = nullptr;
};

// A sound device whose open() blocks until the test lets it finish, as a slow or failing driver does. It gives up
// after a long while, so a start that waits for it fails the test instead of hanging it.
class GatedAudioDevice : public AudioDevice {
public:
    struct Gate {
        std::mutex mutex;
        std::condition_variable changed;
        bool let = false, gaveUp = false, succeed = true;
        void open() {
            std::lock_guard lock(mutex);
            let = true;
            changed.notify_all();
        }
    };
    explicit GatedAudioDevice(Gate& gate) : gate_(gate) {}
    bool open(VoiceMixer&) override {
        std::unique_lock lock(gate_.mutex);
        gate_.gaveUp = !gate_.changed.wait_for(lock, std::chrono::seconds(10), [this] { return gate_.let; });
        if (!gate_.succeed) Log::line("No audio device: playing silently (the stand-in refuses)");
        open_ = gate_.succeed;
        return open_;
    }
    bool isOpen() const override { return open_; }
    void setPaused(bool) override {}
    void close() override { open_ = false; }

private:
    Gate& gate_;
    bool open_ = false;
};

// While on, no worker thread can be started, as in a process at its thread limit.
struct NoThreads {
    NoThreads() { ThreadStarter::setRefusing(true); }
    ~NoThreads() { ThreadStarter::setRefusing(false); }
};

class WindowRunTest : public EngineFixture {};

TEST_F(WindowRunTest, TheFirstFrameNeverWaitsForTheSoundDeviceAndAFailedOneLeavesTheGameSilent) {
    for (const bool succeed : {true, false}) {
        startEngine("engine/data/core");
        FakeWindow w;
        GatedAudioDevice::Gate gate;
        gate.succeed = succeed;
        WindowRun run(eng(), w, std::make_unique<GatedAudioDevice>(gate));
        ASSERT_TRUE(run.frame());
        EXPECT_EQ(w.presents, 1) << succeed;
        EXPECT_FALSE(run.soundOpen());
        EXPECT_EQ(eng().audio().output(), nullptr);
        gate.open();
        run.awaitSound();
        {
            std::lock_guard lock(gate.mutex);
            EXPECT_FALSE(gate.gaveUp) << "the device was still opening when the first frame was shown";
        }
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(run.frame());
        EXPECT_EQ(run.soundOpen(), succeed);
        EXPECT_EQ(eng().audio().output() != nullptr, succeed);
        EXPECT_EQ(logCount("No audio device"), succeed ? 0 : 1);
    }
}

TEST_F(WindowRunTest, WithoutWorkerThreadsTheSoundDeviceOpensOnceTheFirstFrameIsShown) {
    const NoThreads noThreads;
    FakeWindow w;
    FakeAudioDevice::Record record;
    WindowRun run(eng(), w, std::make_unique<FakeAudioDevice>(record));
    EXPECT_FALSE(record.opened);
    ASSERT_TRUE(run.frame());
    EXPECT_EQ(w.presents, 1);
    EXPECT_FALSE(record.opened);
    ASSERT_TRUE(run.frame());
    EXPECT_TRUE(record.opened);
    EXPECT_TRUE(run.soundOpen());
    EXPECT_NE(eng().audio().output(), nullptr);
}

TEST_F(WindowRunTest, TheSoundDeviceIsPumpedEachFrameHeldWhileAwayAndClosedBeforeItsMixer) {
    FakeWindow w;
    FakeAudioDevice::Record record;
    {
        WindowRun run(eng(), w, std::make_unique<FakeAudioDevice>(record));
        run.awaitSound();
        ASSERT_TRUE(record.opened);
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(run.frame());
        EXPECT_EQ(record.pumps, 3);
        w.isFocused = false;
        ASSERT_TRUE(run.frame());
        EXPECT_EQ(record.pumps, 4) << "a device without a sound thread is fed while the game holds too";
        w.isFocused = true;
        ASSERT_TRUE(run.frame());
        EXPECT_EQ(record.pauses, (std::vector<bool>{true, false}));
        EXPECT_EQ(record.closes, 0);
    }
    EXPECT_EQ(record.closes, 1);
    EXPECT_TRUE(record.mixerAlive);
}

TEST_F(WindowRunTest, StepEndsTheSessionAtItsFrameLimitOrItsGameTime) {
    const struct {
        double seconds;
        long frameLimit;
        std::uint64_t frames;
    } cases[] = {{0.0, 1, 1}, {0.0, 3, 3}, {0.05, 0, 3}};
    for (const auto& c : cases) {
        startEngine("engine/data/core");
        FakeWindow w;
        WindowRun run(eng(), w, nullptr);
        // Window frames run on the clock; a frame's step is at most maxFrame, so the game time is read, not counted.
        run.endAfter(c.seconds, c.frameLimit);
        long steps = 1;
        while (run.step()) ++steps;
        if (c.frameLimit > 0) {
            EXPECT_EQ(eng().time().frameCount(), c.frames) << c.frameLimit;
            EXPECT_EQ(steps, c.frameLimit);
        } else {
            EXPECT_GE(eng().time().time(), c.seconds - 1e-9);
        }
    }
}

TEST_F(WindowRunTest, HoldsStillWhileTheWindowIsAwayAndCarriesOnAfter) {
    FakeWindow w;
    WindowRun run(eng(), w, nullptr);
    EXPECT_EQ(eng().screenWidth(), 64);
    EXPECT_FLOAT_EQ(eng().platform().screenDpi(), 144);
    ASSERT_TRUE(run.frame());
    EXPECT_EQ(eng().time().frameCount(), 1u);
    w.isFocused = false;
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(run.frame());
    EXPECT_EQ(eng().time().frameCount(), 1u);
    EXPECT_EQ(w.fake.draws, 1);
    EXPECT_EQ(w.polls, 4);
    w.isFocused = true;
    ASSERT_TRUE(run.frame());
    EXPECT_EQ(eng().time().frameCount(), 2u);
    // Nothing changed: the picture on screen stands.
    EXPECT_EQ(w.presents, 1);
    // Uncovered, the window is drawn again; so is a frame that looks different.
    w.redraw = true;
    ASSERT_TRUE(run.frame());
    EXPECT_EQ(w.presents, 2);
    eng().world().createObject("Ball")->addComponent<MeshRenderer>()->mesh = Mesh::builtin("builtin/sphere");
    eng().world().createObject("Eye")->addComponent<Camera>();
    eng().world().findByPath("Ball")->transform().setLocalPosition({0, 0, 5});
    ASSERT_TRUE(run.frame());
    EXPECT_EQ(w.presents, 3);
    eng().platform().quit();
    EXPECT_FALSE(run.frame());
}

TEST_F(WindowRunTest, AFullScreenAdHoldsTheSoundAndIsDrawnWhenItComesAndGoes) {
    FakeWindow w;
    WindowRun run(eng(), w, nullptr);
    // Window frames run on the clock: with no latency the ad is there at the next frame, however fast it comes.
    eng().adSandbox().settings().latency = 0;
    auto ad = eng().ads().createInterstitial("static");
    ad->load(AdRequest{});
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(run.frame());
    ASSERT_TRUE(ad->isLoaded());
    const int presents = w.presents;
    ASSERT_TRUE(run.frame());
    EXPECT_EQ(w.presents, presents) << "nothing changed";
    EXPECT_FALSE(run.soundHeld());
    ad->show();
    ASSERT_TRUE(run.frame());
    EXPECT_TRUE(run.soundHeld());
    EXPECT_EQ(w.presents, presents + 1);
    // Away and back while the ad is up: the sound still holds.
    w.isFocused = false;
    ASSERT_TRUE(run.frame());
    w.isFocused = true;
    ASSERT_TRUE(run.frame());
    EXPECT_TRUE(run.soundHeld());
    eng().adSandbox().closeShownAd();
    ASSERT_TRUE(run.frame());
    EXPECT_FALSE(run.soundHeld());
    EXPECT_GT(w.presents, presents + 1);
}

TEST_F(WindowRunTest, ScreenshotsAreWhatWasDrawnTheRightWayUp) {
    FakeWindow w;
    WindowRun run(eng(), w, nullptr);
    auto file = std::filesystem::temp_directory_path() / "pr-window-run-shot.png";
    std::string error;
    ASSERT_TRUE(run.screenshot(file.string(), error)) << error;
    EXPECT_EQ(w.fake.draws, 1);
    int iw = 0, ih = 0, n = 0;
    unsigned char* px = stbi_load(file.c_str(), &iw, &ih, &n, 4);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(iw, 64);
    EXPECT_EQ(ih, 32);
    EXPECT_EQ(px[0], 255);
    stbi_image_free(px);
    std::filesystem::remove(file);
    EXPECT_FALSE(run.screenshot("/nonexistent-dir/shot.png", error));
}

TEST_F(WindowRunTest, AStillFrameIsDrawnAgainWhilePicturesAreBeingPainted) {
    FakeWindow w;
    WindowRun run(eng(), w, nullptr);
    w.fake.paintingFrames = 3;
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(run.frame());
        EXPECT_EQ(run.shownWhole(), i >= 2) << "frame " << i;
    }
    EXPECT_EQ(w.fake.draws, 3) << "drawn until the pictures are in, then no more while nothing changes";
}

}  // namespace
}  // namespace pr::test
