// One run of the program: where its files live, the engine, and the mode it runs in.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "engine/Engine.h"
#include "engine/RunHooks.h"
#include "engine/os/DataFolder.h"
#include "engine/window/Window.h"

namespace pr {

class WindowRun;

class GameRun {
public:
    GameRun(const CommandLine& cl, const char* argv0);
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;
    // The process exit status: 0 fine, 1 a script expectation failed, 2 bad input. start(), then step() until it
    // says the session is over (paced by sleeping), then finish().
    int run();

    // Everything up to a windowed session ready to be stepped: -1 then. Otherwise the exit status of a session that
    // already ran to its end (a script, a headless run, or an error).
    int start();
    // One windowed frame and the session's end checks (quit, --seconds, the stood-still guard, the screenshot's
    // frame); false once the session is over. Never blocks, so a browser's frame callback can call it.
    bool step();
    // What follows the windowed session: the screenshot, the summary line, the shutdown; the exit status.
    int finish();

    // The engine and the window this run asks for, carrying the game's identity; WINDOWED: a player is there to
    // see the ads and close them. The engine starts offline; run() goes online once it knows whether a window opened.
    EngineOptions engineOptions(bool windowed = false) const;
    // Whether web requests go to the real network: as --net says, else in a window only; never in a script run.
    bool netOnline(bool windowed) const;
    WindowOptions windowOptions() const;
    // What start() made, for the web page's status; null before it and after finish().
    Engine* engine() const { return engine_.get(); }
    const WindowRun* windowRun() const { return windowed_.get(); }
    WindowRun* windowRun() { return windowed_.get(); }

    // The user's own data folder; none without a home.
    static std::optional<std::filesystem::path> defaultDataDir();
    static std::filesystem::path findAssets(const char* argv0);
    // The folder of the UI font shipped with the game: installed beside the assets, else the build's own.
    static std::filesystem::path findFonts();

private:
    // The game's window, or null (said in one line) when headless was asked for or no window can be opened;
    // FELLBACK tells the second case, where the bot plays.
    std::unique_ptr<Window> openWindow(bool& fellBack) const;
    // Plays the script through to its end; its exit status.
    int runScript();
    // How the windowed session ended for the summary, or empty after an error already reported.
    std::string windowedEnding();
    std::string playHeadless(Engine& engine, const RunHooks::Driver& driver);
    // The summary line, then the shutdown.
    int ended(const std::string& ending);
    std::string summary(Engine& engine, const std::string& ending) const;

    CommandLine cl_;
    std::filesystem::path assets_;
    DataFolder dataFolder_;
    // Made by start(), in this order; gone in the reverse one.
    std::unique_ptr<Window> window_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<WindowRun> windowed_;
    RunHooks::Driver driver_;
};

}  // namespace pr
