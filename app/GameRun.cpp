// A window when there is a display and it opens, headless otherwise; the choice is said in one line.
#include "app/GameRun.h"

#include "app/AppIdentity.h"
#include "app/HeadlessPlay.h"
#include "app/WindowRun.h"

#include "app/AdRequestCommands.h"
#include "app/ProcessSampler.h"

#include <cstdlib>
#include <iostream>

#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/RunHooks.h"
#include "engine/net/WebService.h"
#include "engine/script/ScriptRunner.h"
#include "engine/window/Window.h"

namespace pr {

namespace {
// A bot's single run is cut off here (game seconds) should it never fail.
constexpr double kLongestAutoplayRun = 3600.0;
}  // namespace

GameRun::GameRun(const CommandLine& cl, const char* argv0) : cl_(cl), assets_(findAssets(argv0)) {}

std::optional<std::filesystem::path> GameRun::defaultDataDir() {
    return DataFolder::userFolder("XDG_DATA_HOME", ".local/share", "pendulum-rush");
}

std::filesystem::path GameRun::findAssets(const char* argv0) {
    // Content folder override, for modders and for tests of bad content.
    if (const char* dir = std::getenv("PR_ASSETS"); dir && *dir) return dir;
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::absolute(argv0, ec);
    std::filesystem::path installed = exe.parent_path().parent_path() / "share/pendulum-rush/assets";
    if (std::filesystem::is_regular_file(installed / "build.json", ec)) return installed;
    return PR_ASSET_DIR;
}

int GameRun::run() {
    if (cl_.logFile && !Log::setFile(*cl_.logFile)) {
        std::cerr << "pendulum-rush: cannot write the log file '" << *cl_.logFile << "'\n";
        return 2;
    }
    // The window comes first: whether there is one decides how the engine's ad network behaves.
    bool fellBack = false;
    std::unique_ptr<Window> window = openWindow(fellBack);
    if (cl_.screenshot && !window) {
        std::cerr << "pendulum-rush: --screenshot needs a window, and none could be opened\n";
        return 2;
    }
    // Checked and locked before the engine reads it; the lock is held until the program ends.
    EngineOptions options = engineOptions(window != nullptr);
    dataFolder_ = DataFolder::claim(options.dataDir);
    options.dataDir = dataFolder_.readFrom();
    options.dataReadOnly = dataFolder_.readOnlyWhy();
    Engine engine(options);
    // Nothing loads without the build list; a refused one has been logged, as one line.
    engine.assets().buildList();
    if (!engine.assets().buildListError().empty()) return 2;
    if (netOnline(window != nullptr)) engine.web().goOnline();
    // Nobody is there to see a browser, and tests must not reach the network through one: links are only noted.
    if (!window || cl_.script)
        engine.platform().setUrlLauncher([](const std::string& url) {
            Log::line("Not opening " + url + ": no player at a window");
            return true;
        });
    std::unique_ptr<WindowRun> windowed;
    if (window) windowed = std::make_unique<WindowRun>(engine, *window);
    // Full size unless the flag says otherwise: on the software renderer the stretched smaller picture has not yet
    // paid for itself, so the scale that follows the frame budget waits until it does.
    if (windowed && cl_.renderScale) windowed->setFixedSceneScale(*cl_.renderScale);

    RunHooks::Driver driver;
    // Nobody can play without a window: the bot plays a run instead, so the program still shows the game.
    if (cl_.autoplay || (fellBack && !cl_.script)) {
        if (auto factory = RunHooks::findDriver("autoplay"))
            driver = factory();
        else
            std::cout << "--autoplay: this build has no autoplay bot; playing without it.\n";
    }

    if (cl_.script) {
        ScriptRunner runner(engine, std::cout);
        AdRequestCommands::addTo(runner.commands());
        if (driver) runner.beforeFrame = [&] { driver(engine); };
        if (cl_.scene) runner.defaultScene = *cl_.scene;
        if (windowed)
            runner.screenshot = [&](const std::string& file, std::string& error) {
                return windowed->screenshot(file, error);
            };
        int status = runner.runFile(*cl_.script);
        windowed.reset();
        engine.shutdown();
        return status;
    }

    Log::setCapture(false);
    std::string scene = cl_.scene ? *cl_.scene : engine.sceneAt(0);
    std::string error;
    if (scene.empty()) {
        std::cerr << "pendulum-rush: the build list has no scenes\n";
        return 2;
    }
    // The refusal has already been logged, as one line.
    if (!engine.loadSceneNow(scene, &error)) return 2;
    std::string ending = windowed ? playWindowed(engine, *windowed, driver) : playHeadless(engine, driver);
    if (ending.empty()) return 2;
    std::cout << summary(engine, ending) << "\n";
    windowed.reset();
    engine.shutdown();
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
    bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    if (!display) {
        fellBack = true;
        if (!cl_.script) std::cout << "No display found: running headless" << bot << "." << std::endl;
        return nullptr;
    }
    std::string error;
    std::unique_ptr<Window> w = Window::createSdl(windowOptions(), error);
    if (!w) {
        fellBack = true;
        std::cout << "No usable window (" << error << "): running headless" << bot << "." << std::endl;
    }
    return w;
}

std::string GameRun::playWindowed(Engine& engine, WindowRun& windowed, const RunHooks::Driver& driver) {
    if (driver) windowed.beforeFrame = [&] { driver(engine); };
    // A screenshot without a length of play is of the first frame.
    const long frameLimit = cl_.screenshot && !cl_.secondsGiven ? 1 : 0;
    windowed.run(cl_.secondsGiven ? cl_.seconds : 0.0, cl_.fps, frameLimit);
    std::string ending = "window closed";
    if (engine.quitRequested())
        ending = "quit";
    else if (cl_.secondsGiven)
        ending = engine.time().time() >= cl_.seconds - 1e-9 ? "time up" : "game time stood still";
    if (cl_.screenshot) {
        std::string error;
        if (!windowed.screenshot(*cl_.screenshot, error)) {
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
