// Losing the focus holds the clock and the sound; the frame after regaining it carries on as if no time passed. A
// full-screen ad holds the sound too, while the game goes on under it.
#include "app/WindowRun.h"

#include "app/GameRun.h"
#include "app/WallClock.h"

#include <atomic>
#include <cstdlib>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ThreadStarter.h"
#include "engine/audio/VoiceMixer.h"
#include "engine/os/DataFolder.h"
#include "engine/render/Font.h"
#include "engine/render/FontCache.h"
#include "engine/render/PngFile.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteCache.h"
#include "engine/window/Window.h"

namespace pr {

namespace {
// While the window is away, poll for its return this often.
constexpr auto kAwayPoll = std::chrono::milliseconds(50);
}  // namespace

std::filesystem::path WindowRun::cacheFolder() {
#ifdef __EMSCRIPTEN__
    // A page's files live in its memory: a cache there would only hold a second copy of what is drawn.
    return {};
#else
    const auto cache = DataFolder::userFolder("XDG_CACHE_HOME", ".cache", "pendulum-rush");
    if (!cache) return {};
    // Without a private folder of our own the sprites and fonts are made afresh each run.
    if (std::string why = DataFolder::check(*cache); !why.empty()) {
        Log::line("Sprites and fonts are not cached: the cache folder " + cache->string() + " " + why);
        return {};
    }
    return *cache / "sprites";
#endif
}

// The device is declared after the mixer so it closes before the mixer it pulls from goes. Until the main thread
// has taken the opener's result, only the opener touches the device and the mixer.
struct WindowRun::Audio {
    VoiceMixer mixer;
    std::unique_ptr<AudioDevice> device;
    std::thread opener;
    // Set by the opener once open() has returned, after it wrote opened.
    std::atomic<bool> openReturned{false};
    bool opened = false;
    // Main thread: the opener's result has been taken (or there is no device).
    bool settled = false;
    void open() {
        opened = device->open(mixer);
        openReturned.store(true, std::memory_order_release);
    }
    // Whether the device plays: taken and opened.
    bool playing() const { return settled && opened; }
    ~Audio() {
        if (opener.joinable()) opener.join();
        if (device) device->close();
    }
};

WindowRun::WindowRun(Engine& engine, Window& window, std::unique_ptr<AudioDevice> sound)
    : engine_(engine), window_(window), audio_(new Audio) {
    audio_->device = std::move(sound);
    audio_->settled = !audio_->device;
    // A sound device can take a while to open, or to give up: it opens beside the start, never in its way.
    if (audio_->device) startOpeningSound();
    const std::filesystem::path cache = cacheFolder();
    SpriteCache::setFolder(cache);
    FontCache::setFolder(cache);
    // The font is read (or baked) on a worker while this thread has the driver build the shaders.
    std::shared_ptr<Font> font;
    std::thread fontLoader;
    const std::filesystem::path fonts = GameRun::findFonts();
    try {
        fontLoader = ThreadStarter::start([&font, &fonts] { font = Font::loadDefault(fonts); });
    } catch (const std::system_error&) {
        font = Font::loadDefault(fonts);
    }
    window_.renderer().warmUp();
    engine_.setScreenSize(window_.width(), window_.height());
    engine_.platform().setScreenDpi(window_.dpi());
    if (fontLoader.joinable()) fontLoader.join();
    font_ = std::move(font);
    window_.renderer().setFont(font_);
    ui_.setFont(font_.get());
    last_ = std::chrono::steady_clock::now();
}

WindowRun::~WindowRun() {
    engine_.audio().setOutput(nullptr);
}

void WindowRun::startOpeningSound() {
#ifndef __EMSCRIPTEN__
    // The page's audio lives on its main thread; elsewhere the opener is a worker.
    try {
        audio_->opener = ThreadStarter::start([a = audio_.get()] { a->open(); });
    } catch (const std::system_error& e) {
        ThreadStarter::fellBack("the sound device opens after the first frame", e);
    }
#endif
}

void WindowRun::takeSound() {
    Audio& a = *audio_;
    if (a.settled) return;
    if (!a.openReturned.load(std::memory_order_acquire)) {
        if (a.opener.joinable()) return;
        // Without an opener the device opens here, once the first frame is on screen.
        if (!shown_) return;
        a.open();
    }
    if (a.opener.joinable()) a.opener.join();
    a.settled = true;
    // Without a sound device the game plays silently, as headless runs do; the device has logged why.
    if (!a.opened) return;
    if (soundHeld_) a.device->setPaused(true);
    // Music already playing starts on the device where it is now.
    engine_.audio().setOutput(&a.mixer);
}

void WindowRun::awaitSound() {
    Audio& a = *audio_;
    if (a.opener.joinable()) a.opener.join();
    if (!a.settled && !a.openReturned.load(std::memory_order_acquire)) a.open();
    takeSound();
}

bool WindowRun::soundOpen() const {
    return audio_->playing();
}

void WindowRun::holdSound() {
    const bool hold = !focused_ || engine_.adSandbox().fullScreenShown();
    if (hold == soundHeld_) return;
    soundHeld_ = hold;
    if (audio_->playing()) audio_->device->setPaused(hold);
}

void WindowRun::pumpSound() {
    if (audio_->playing() && audio_->device->isOpen()) audio_->device->pump();
}

bool WindowRun::frame() {
    takeSound();
    window_.pollEvents(engine_);
    if (engine_.quitRequested()) return false;
    auto now = std::chrono::steady_clock::now();
    focused_ = window_.focused();
    holdSound();
    if (!focused_) {
        last_ = now;
        pumpSound();
        return true;
    }
    double dt = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    if (beforeFrame) beforeFrame();
    engine_.stepClock(dt);
    // A full-screen ad may have gone up or down in this frame.
    holdSound();
    if (audio_->playing()) audio_->mixer.update();
    pumpSound();
    buildLists();
    // A frame that would look the same as the one on screen is not drawn again: a still menu or a paused game
    // costs next to nothing. Pictures still being painted make the next frame differ.
    const std::uint64_t look = lookOfFrame();
    if (!window_.takeRedrawRequest() && shown_ && look == shownLook_ && !window_.renderer().painting())
        return !engine_.quitRequested();
    const auto drawStart = std::chrono::steady_clock::now();
    window_.renderer().draw(scene_, ui_, window_.width(), window_.height());
    window_.present();
    noteFrameTime(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - drawStart).count());
    shownLook_ = look;
    shown_ = true;
    ++framesDrawn_;
    return !engine_.quitRequested();
}

bool WindowRun::paintMore() {
    return window_.renderer().paintMore();
}

bool WindowRun::shownWhole() const {
    return shown_ && !window_.renderer().painting();
}

void WindowRun::setFixedSceneScale(float scale) {
    dynamicScale_ = false;
    sceneScale_ = scale;
    window_.renderer().setSceneScale(scale);
}

void WindowRun::useDynamicSceneScale(const DynamicResolution::Settings& settings) {
    dynamicScale_ = true;
    resolution_ = DynamicResolution(settings);
    sceneScale_ = resolution_.scale();
    window_.renderer().setSceneScale(sceneScale_);
}

void WindowRun::noteFrameTime(double ms) {
    if (!dynamicScale_) return;
    sceneScale_ = resolution_.update(ms);
    window_.renderer().setSceneScale(sceneScale_);
}

void WindowRun::endAfter(double seconds, long frameLimit) {
    endSeconds_ = seconds;
    frameLimit_ = frameLimit;
}

bool WindowRun::step() {
    const WallClock wall = wallClock ? wallClock : WallClock(steadyWallClock);
    if (!nextFrame_) {
        startedWall_ = wall();
        nextFrame_ = std::chrono::steady_clock::now();
    }
    if (!frame()) return false;
    ++framesStepped_;
    if (endSeconds_ > 0 && engine_.time().time() >= endSeconds_ - 1e-9) return false;
    // A paused game, or one whose window is away, would never reach the time asked for.
    if (endSeconds_ > 0 && wall() - startedWall_ > stillRunLimit(endSeconds_)) return false;
    return frameLimit_ <= 0 || framesStepped_ < frameLimit_;
}

void WindowRun::waitForNextFrame(int fps) {
    using clock = std::chrono::steady_clock;
    if (!focused_) {
        std::this_thread::sleep_for(kAwayPoll);
        nextFrame_ = clock::now();
        return;
    }
    if (fps <= 0) return;
    const auto period = std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / fps));
    const auto now = clock::now();
    auto next = nextFrame_.value_or(now) + period;
    // A frame that ran long does not make the next ones hurry to catch up.
    if (next < now) next = now;
    nextFrame_ = next;
    std::this_thread::sleep_until(next);
}

void WindowRun::run(double seconds, int fps, long frameLimit) {
    endAfter(seconds, frameLimit);
    while (step()) waitForNextFrame(fps);
}

void WindowRun::buildLists() {
    const int w = window_.width(), h = window_.height();
    scene_.build(engine_.world(), engine_.skybox(), h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 1.0f);
    ui_.build(engine_.input(), engine_.world(), engine_.overlay(), static_cast<float>(engine_.screenWidth()),
              static_cast<float>(engine_.screenHeight()));
}

std::uint64_t WindowRun::lookOfFrame() const {
    std::uint64_t size =
        (static_cast<std::uint64_t>(window_.width()) << 32) | static_cast<std::uint32_t>(window_.height());
    return scene_.fingerprint() ^ (ui_.fingerprint() * 1099511628211ull) ^ (size * 0x9e3779b97f4a7c15ull);
}

void WindowRun::render() {
    buildLists();
    window_.renderer().draw(scene_, ui_, window_.width(), window_.height());
    // What is in the back buffer now is not what the screen shows until it is presented.
    shownLook_ = 0;
}

bool WindowRun::screenshot(const std::string& file, std::string& error) {
    render();
    std::vector<std::uint8_t> rgba;
    if (!window_.renderer().readPixels(window_.width(), window_.height(), rgba)) {
        error = "the window's pixels cannot be read";
        return false;
    }
    window_.present();
    shownLook_ = lookOfFrame();
    shown_ = true;
    return PngFile::write(file, window_.width(), window_.height(), rgba, error);
}

}  // namespace pr
