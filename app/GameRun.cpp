// A window when there is a display and it opens, headless otherwise; the choice is said in one line.
#include "app/GameRun.h"

#include "app/AppIdentity.h"
#include "app/Backends.h"
#include "app/HeadlessPlay.h"
#include "app/WindowRun.h"

#include "app/AdRequestCommands.h"
#include "app/ProcessSampler.h"

#include <cstdlib>
#include <iostream>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/RunHooks.h"
#include "engine/net/WebService.h"
#include "engine/os/DataFolder.h"
#include "engine/render/Font.h"
#include "engine/script/ScriptRunner.h"
#include "engine/window/Window.h"

namespace pr {

namespace {
// A bot's single run is cut off here (game seconds) should it never fail.
constexpr double kLongestAutoplayRun = 3600.0;

// PREFIX/share/pendulum-rush/NAME beside the installed program, when it holds PROBE; the program is found through
// /proc, else through ARGV0 when given.
std::optional<std::filesystem::path> installedFolder(const char* name, const char* probe, const char* argv0) {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec && !argv0) return std::nullopt;
    if (ec) exe = std::filesystem::absolute(argv0, ec);
    std::filesystem::path folder = exe.parent_path().parent_path() / "share/pendulum-rush" / name;
    if (std::filesystem::is_regular_file(folder / probe, ec)) return folder;
    return std::nullopt;
}
}  // namespace

GameRun::GameRun(const CommandLine& cl, const char* argv0) : cl_(cl), assets_(findAssets(argv0)) {}

std::optional<std::filesystem::path> GameRun::defaultDataDir() {
    return DataFolder::userFolder("XDG_DATA_HOME", ".local/share", "pendulum-rush");
}

std::filesystem::path GameRun::findAssets(const char* argv0) {
    // Content folder override, for modders and for tests of bad content.
    if (const char* dir = std::getenv("PR_ASSETS"); dir && *dir) return dir;
    if (auto installed = installedFolder("assets", "build.json", argv0)) return *installed;
    return PR_ASSET_DIR;
}

GameRun::~GameRun() {
    // The window run draws through the engine and the window, which it must not outlive.
    windowed_.reset();
    engine_.reset();
}

std::filesystem::path GameRun::findFonts() {
#ifdef __EMSCRIPTEN__
    std::error_code ec;
    // The browser bundle packs the font at /fonts of the page's file system.
    if (const std::filesystem::path packed = "/fonts";
        std::filesystem::is_regular_file(packed / Font::kDefaultFile, ec))
        return packed;
#endif
    if (auto installed = installedFolder("fonts", Font::kDefaultFile, nullptr)) return *installed;
    return PR_FONT_DIR;
}

int GameRun::run() {
    if (const int status = start(); status >= 0) return status;
    while (step()) windowed_->waitForNextFrame(cl_.fps);
    return finish();
}

int GameRun::start() {
    if (cl_.logFile && !Log::setFile(*cl_.logFile)) {
        std::cerr << "pendulum-rush: cannot write the log file '" << *cl_.logFile << "'\n";
        return 2;
    }
    // The window comes first: whether there is one decides how the engine's ad network behaves.
    bool fellBack = false;
    window_ = openWindow(fellBack);
    if (cl_.screenshot && !window_) {
        std::cerr << "pendulum-rush: --screenshot needs a window, and none could be opened\n";
        return 2;
    }
    // Checked and locked before the engine reads it; the lock is held until the program ends.
    EngineOptions options = engineOptions(window_ != nullptr);
    dataFolder_ = DataFolder::claim(options.dataDir);
    options.dataDir = dataFolder_.readFrom();
    options.dataReadOnly = dataFolder_.readOnlyWhy();
    engine_ = std::make_unique<Engine>(options);
    Engine& engine = *engine_;
    // Nothing loads without the build list; a refused one has been logged, as one line.
    engine.assets().buildList();
    if (!engine.assets().buildListError().empty()) return 2;
    if (netOnline(window_ != nullptr)) engine.web().goOnline();
    // Nobody is there to see a browser, and tests must not reach the network through one: links are only noted.
    if (!window_ || cl_.script)
        engine.platform().setUrlLauncher([](const std::string& url) {
            Log::line("Not opening " + url + ": no player at a window");
            return true;
        });
    if (window_) windowed_ = std::make_unique<WindowRun>(engine, *window_, Backends::soundDevice());
    // Full size unless the flag says otherwise: on the software renderer the stretched smaller picture has not yet
    // paid for itself, so the scale that follows the frame budget waits until it does.
    if (windowed_ && cl_.renderScale) windowed_->setFixedSceneScale(*cl_.renderScale);

    // Nobody can play without a window: the bot plays a run instead, so the program still shows the game.
    if (cl_.autoplay || (fellBack && !cl_.script)) {
        if (auto factory = RunHooks::findDriver("autoplay"))
            driver_ = factory();
        else
            std::cout << "--autoplay: this build has no autoplay bot; playing without it.\n";
    }

    if (cl_.script) return runScript();

    Log::setCapture(false);
    std::string scene = cl_.scene ? *cl_.scene : engine.sceneAt(0);
    std::string error;
    if (scene.empty()) {
        std::cerr << "pendulum-rush: the build list has no scenes\n";
        return 2;
    }
    // The refusal has already been logged, as one line.
    if (!engine.loadSceneNow(scene, &error)) return 2;
    if (!windowed_) return ended(playHeadless(engine, driver_));
    if (driver_) windowed_->beforeFrame = [this] { driver_(*engine_); };
    // A screenshot without a length of play is of the first frame.
    windowed_->endAfter(cl_.secondsGiven ? cl_.seconds : 0.0, cl_.screenshot && !cl_.secondsGiven ? 1 : 0);
    return -1;
}

bool GameRun::step() {
    return windowed_->step();
}

int GameRun::finish() {
    return ended(windowedEnding());
}

int GameRun::runScript() {
    Engine& engine = *engine_;
    ScriptRunner runner(engine, std::cout);
    AdRequestCommands::addTo(runner.commands());
    if (driver_) runner.beforeFrame = [&] { driver_(engine); };
    if (cl_.scene) runner.defaultScene = *cl_.scene;
    if (windowed_)
        runner.screenshot = [this](const std::string& file, std::string& error) {
            return windowed_->screenshot(file, error);
        };
    const int status = runner.runFile(*cl_.script);
    windowed_.reset();
    engine.shutdown();
    return status;
}

int GameRun::ended(const std::string& ending) {
    if (ending.empty()) return 2;
    std::cout << summary(*engine_, ending) << "\n";
    windowed_.reset();
    engine_->shutdown();
    return 0;
}

EngineOptions GameRun::engineOptions(bool windowed) const {
    EngineOptions opts;
    opts.assetRoot = assets_;
    opts.dataDir = cl_.dataDir ? std::optional(std::filesystem::path(*cl_.dataDir)) : defaultDataDir();
    opts.seed = cl_.seed;
    if (cl_.adsFill) opts.ads.fill = *cl_.adsFill;
    if (cl_.adsLatency) opts.ads.latency = *cl_.adsLatency;
    opts.ads.interactive = windowed;
    opts.appId = AppIdentity::kAppId;
    opts.version = AppIdentity::kVersion;
    opts.network = Backends::network();
    return opts;
}

bool GameRun::netOnline(bool windowed) const {
    if (cl_.script) return false;
    return cl_.netOnline.value_or(windowed);
}

WindowOptions GameRun::windowOptions() const {
    WindowOptions wo;
    wo.title = AppIdentity::kTitle;
    wo.width = cl_.width;
    wo.height = cl_.height;
    wo.fullscreen = cl_.fullscreen;
    return wo;
}

std::unique_ptr<Window> GameRun::openWindow(bool& fellBack) const {
    fellBack = false;
    if (cl_.headless) return nullptr;
    const char* bot = cl_.script ? "" : ", the autoplay bot plays";
#ifdef __EMSCRIPTEN__
    // A page always has its canvas; without one (under node) the window says so below.
    const bool display = true;
#else
    const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
#endif
    if (!display) {
        fellBack = true;
        if (!cl_.script) std::cout << "No display found: running headless" << bot << "." << std::endl;
        return nullptr;
    }
    std::string error;
    std::unique_ptr<Window> w = Backends::openWindow(windowOptions(), error);
    if (!w) {
        fellBack = true;
        std::cout << "No usable window (" << error << "): running headless" << bot << "." << std::endl;
    }
    return w;
}

std::string GameRun::windowedEnding() {
    Engine& engine = *engine_;
    std::string ending = "window closed";
    if (engine.quitRequested())
        ending = "quit";
    else if (cl_.secondsGiven)
        ending = engine.time().time() >= cl_.seconds - 1e-9 ? "time up" : "game time stood still";
    if (cl_.screenshot) {
        std::string error;
        if (!windowed_->screenshot(*cl_.screenshot, error)) {
            std::cerr << "pendulum-rush: " << error << "\n";
            return "";
        }
        if (!engine.quitRequested()) ending = "screenshot taken";
    }
    return ending;
}

std::string GameRun::playHeadless(Engine& engine, const RunHooks::Driver& driver) {
    // With the bot and no --seconds, one whole run is played: it ends when the game says the run is over.
    const bool untilRunOver = driver && !cl_.secondsGiven && RunHooks::runOverTest();
    HeadlessPlay play(untilRunOver ? kLongestAutoplayRun : cl_.seconds, untilRunOver);
    ProcessSampler sampler(cl_.sampleEvery.value_or(0.0), std::cout);
    play.afterStep = [&sampler](double gameTime) { sampler.reached(gameTime); };
    return play.play(engine, driver);
}

std::string GameRun::summary(Engine& engine, const std::string& ending) const {
    std::string s = "Run summary: " + fmtNum(engine.time().time()) + " s of game time in " +
                    std::to_string(engine.time().frameCount()) + " frames, scene " + engine.sceneName();
    if (const auto& game = RunHooks::summaryText()) s += ", " + game(engine);
    return s + ", ended: " + ending;
}

}  // namespace pr
