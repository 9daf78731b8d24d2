// One run of the program: where its files live, the engine, and the mode it runs in.
#pragma once

#include <filesystem>
#include <string>

#include "app/CommandLine.h"

namespace pr {

class Engine;

class GameRun {
public:
    GameRun(const CommandLine& cl, const char* argv0);
    // The process exit status: 0 fine, 1 a script expectation failed, 2 bad input.
    int run();

    static std::filesystem::path defaultDataDir();
    static std::filesystem::path findAssets(const char* argv0);

private:
    int runHeadless(Engine& engine);
    std::string summary(Engine& engine, const std::string& ending) const;

    CommandLine cl_;
    std::filesystem::path assets_;
};

}  // namespace pr
