// One run of the program: where its files live, the engine, and the mode it runs in.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/RunHooks.h"
#include "engine/window/Window.h"

namespace pr {

class WindowRun;

class GameRun {
public:
    GameRun(const CommandLine& cl, const char* argv0);
    // The process exit status: 0 fine, 1 a script expectation failed, 2 bad input.
    int run();

    // The engine and the window this run asks for, carrying the game's identity; WINDOWED: a player is there to
    // see the ads and close them. The engine starts offline; run() goes online once it knows whether a window opened.
    EngineOptions engineOptions(bool windowed = false) const;
    // Whether web requests go to the real network: as --net says, else in a window only; never in a script run.
    bool netOnline(bool windowed) const;
    WindowOptions windowOptions() const;

    // The user's own data folder; none without a home.
    static std::optional<std::filesystem::path> defaultDataDir();
    static std::filesystem::path findAssets(const char* argv0);

private:
    // The game's window, or null (said in one line) when headless was asked for or no window can be opened;
    // FELLBACK tells the second case, where the bot plays.
    std::unique_ptr<Window> openWindow(bool& fellBack) const;
    // Play until the run ends; the ending for the summary, or empty after an error already reported.
    std::string playWindowed(Engine& engine, WindowRun& windowed, const RunHooks::Driver& driver);
    std::string playHeadless(Engine& engine, const RunHooks::Driver& driver);
    std::string summary(Engine& engine, const std::string& ending) const;

    CommandLine cl_;
    std::filesystem::path assets_;
    DataFolder dataFolder_;
};

}  // namespace pr
