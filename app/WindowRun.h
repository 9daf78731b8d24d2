// A session in a window: one frame per call of frame() or step(), which never block, so a browser's frame callback
// can drive it as well as the native loop in run().
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/render/DynamicResolution.h"
#include "engine/render/SceneDrawList.h"
#include "engine/ui/UiDrawList.h"

namespace pr {

class Engine;
class Font;
class Window;
struct CommandLine;

class WindowRun {
public:
    // Opens SOUND beside the start, on a worker (or after the first frame where there is none), and plays the
    // game's sound through it from the frame after it opened; null: silent (tests).
    WindowRun(Engine& engine, Window& window, std::unique_ptr<AudioDevice> sound);
    ~WindowRun();

    // Reads events, advances the game unless the window is minimised or unfocused, draws and shows the frame.
    // False once the game or the player asked to quit.
    bool frame();
    // The session ends after SECONDS of game time (when positive; or the stood-still guard's wall time) or FRAMELIMIT
    // frames (when positive); without either it lasts until quit.
    void endAfter(double seconds, long frameLimit = 0);
    // One frame, then the end checks: false once the session is over.
    bool step();
    // Sleeps until the next frame is due at FPS frames a second (0: uncapped), or a while when the window is away.
    void waitForNextFrame(int fps);
    // Steps until the session ends (endAfter's SECONDS and FRAMELIMIT), paced by sleeping, never by spinning.
    void run(double seconds, int fps, long frameLimit = 0);

    // Draws the game as it stands now into the back buffer.
    void render();
    // Draws the game as it stands and writes it to FILE as a PNG; false with ERROR set.
    bool screenshot(const std::string& file, std::string& error);
    // The 3D view drawn at a fixed share of the window's size (the default, at 1), or at one that follows the
    // frame times to keep frames within the budget.
    void setFixedSceneScale(float scale);
    void useDynamicSceneScale(const DynamicResolution::Settings& settings = {});
    // Takes the time one frame took to draw and show, in milliseconds; frame() does it for its own frames.
    void noteFrameTime(double ms);
    float sceneScale() const { return sceneScale_; }
    // Called before each frame's step, e.g. by the autoplay bot.
    std::function<void()> beforeFrame;
    // Wall seconds for run()'s stood-still guard, which must tick while the window is away; unset: the steady clock.
    std::function<double()> wallClock;
    // What the last frame drew, for benchmarks.
    const SceneDrawList& lastScene() const { return scene_; }
    const UiDrawList& lastUi() const { return ui_; }
    // Frames drawn and shown so far; a frame that looked like the one on screen is not counted.
    long framesDrawn() const { return framesDrawn_; }
    // Where painted sprites and baked fonts are kept between runs ($XDG_CACHE_HOME/pendulum-rush/sprites); empty
    // (nothing kept) without a private cache folder, and always in the browser.
    static std::filesystem::path cacheFolder();
    // Between frames, before the next one steps: paints more of what the last frame left out for want of pixels.
    // True while some of it is still unpainted.
    bool paintMore();
    // Whether a frame has been shown yet.
    bool shownFrame() const { return shown_; }
    // Whether a frame has been shown with every picture in it painted.
    bool shownWhole() const;
    // Whether the sound device holds: the window is away or a full-screen ad is up.
    bool soundHeld() const { return soundHeld_; }
    // Whether the sound device has opened and the game's sound goes to it.
    bool soundOpen() const;
    // Waits until the sound device has opened or failed to, and takes the result (tests).
    void awaitSound();

private:
    void startOpeningSound();
    // Main thread, each frame: once the device has opened, the game's sound goes to it.
    void takeSound();
    // The sound holds while the window is away or a full-screen ad is up.
    void holdSound();
    // The sound device's part of every frame.
    void pumpSound();
    void buildLists();
    std::uint64_t lookOfFrame() const;

    Engine& engine_;
    Window& window_;
    std::shared_ptr<Font> font_;
    SceneDrawList scene_;
    UiDrawList ui_;
    struct Audio;
    std::unique_ptr<Audio> audio_;
    std::chrono::steady_clock::time_point last_;
    bool dynamicScale_ = false;
    DynamicResolution resolution_;
    float sceneScale_ = 1.0f;
    bool focused_ = true;
    bool soundHeld_ = false;
    bool shown_ = false;
    // The fingerprint of the frame on screen.
    std::uint64_t shownLook_ = 0;
    long framesDrawn_ = 0;
    // The session's end and its progress towards it.
    double endSeconds_ = 0;
    long frameLimit_ = 0;
    long framesStepped_ = 0;
    double startedWall_ = 0;
    std::optional<std::chrono::steady_clock::time_point> nextFrame_;
};

}  // namespace pr
