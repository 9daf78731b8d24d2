// Headless unless a display and a window front end are both there; the choice is said in one line.
#include "app/GameRun.h"

#include <cstdlib>
#include <iostream>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/RunHooks.h"
#include "engine/script/ScriptRunner.h"

namespace pr {

namespace {
// A paused headless run stops after this much real time per second of game time asked for.
constexpr double kStillTimeFactor = 10.0;
// A bot's single run is cut off here (game seconds) should it never fail.
constexpr double kLongestAutoplayRun = 3600.0;
}  // namespace

GameRun::GameRun(const CommandLine& cl, const char* argv0) : cl_(cl), assets_(findAssets(argv0)) {}

std::filesystem::path GameRun::defaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') return std::filesystem::path(xdg) / "pendulum-rush";
    const char* home = std::getenv("HOME");
    if (home && *home == '/') return std::filesystem::path(home) / ".local/share/pendulum-rush";
    return std::filesystem::temp_directory_path() / "pendulum-rush";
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
    bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    if (!cl_.headless && !cl_.script) {
        if (!display)
            std::cout << "No display found: running headless." << std::endl;
        else
            std::cout << "This build has no window front end yet: running headless." << std::endl;
    }
    EngineOptions opts;
    opts.assetRoot = assets_;
    opts.dataDir = cl_.dataDir ? std::filesystem::path(*cl_.dataDir) : defaultDataDir();
    opts.seed = cl_.seed;
    Engine engine(opts);

    RunHooks::Driver driver;
    if (cl_.autoplay) {
        if (auto factory = RunHooks::findDriver("autoplay"))
            driver = factory();
        else
            std::cout << "--autoplay: this build has no autoplay bot; playing without it.\n";
    }

    if (cl_.script) {
        ScriptRunner runner(engine, std::cout);
        if (driver) runner.beforeFrame = [&] { driver(engine); };
        if (cl_.scene) runner.defaultScene = *cl_.scene;
        int status = runner.runFile(*cl_.script);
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
    // With the bot and no --seconds, one whole run is played: it ends when the game says the run is over.
    const auto& runOver = RunHooks::runOverTest();
    const bool untilRunOver = driver && !cl_.secondsGiven && runOver;
    const double seconds = untilRunOver ? kLongestAutoplayRun : cl_.seconds;
    double stillLimit = seconds * kStillTimeFactor + 60.0;
    std::string ending = "time up";
    while (engine.time().time() < seconds - 1e-9) {
        if (engine.quitRequested()) {
            ending = "quit";
            break;
        }
        if (untilRunOver && runOver(engine)) {
            ending = "run over";
            break;
        }
        if (engine.time().realTime() > stillLimit) {
            ending = "game time stood still";
            break;
        }
        if (driver) driver(engine);
        engine.stepFixed();
    }
    if (engine.quitRequested()) ending = "quit";
    std::cout << summary(engine, ending) << "\n";
    engine.shutdown();
    return 0;
}

std::string GameRun::summary(Engine& engine, const std::string& ending) const {
    std::string s = "Run summary: " + fmtNum(engine.time().time()) + " s of game time in " +
                    std::to_string(engine.time().frameCount()) + " frames, scene " + engine.sceneName();
    if (const auto& game = RunHooks::summaryText()) s += ", " + game(engine);
    return s + ", ended: " + ending;
}

}  // namespace pr
