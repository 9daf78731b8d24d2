// Runs a session script against the headless engine: 0 when every expect held, 1 on a failure, 2 if malformed.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/script/ScriptCommands.h"
#include "engine/script/ScriptLine.h"
#include "engine/script/ScriptSession.h"

namespace pr {

class Engine;

class ScriptRunner {
public:
    ScriptRunner(Engine& engine, std::ostream& out);
    // The session keeps a reference to its runner.
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    int runFile(const std::string& file);
    // FILENAME names the script in messages; its folder is the one FILE arguments are read from.
    int runText(const std::string& text, const std::string& fileName);
    // Called before every frame the script advances (the autoplay bot hooks in here).
    std::function<void()> beforeFrame;
    // Saves the last drawn frame to FILE (as written: relative to the working folder); false with ERROR set when it
    // cannot. The window front end sets it; without it `screenshot` fails its line.
    std::function<bool(const std::string& file, std::string& error)> screenshot;
    // The scene that `start` without a name and the first wait load; empty means build index 0.
    std::string defaultScene;
    int failures() const { return session_.failures(); }
    // This runner's commands, a copy of ScriptCommands::global() made at construction; what is added here is known
    // to this runner only.
    ScriptCommands& commands() { return commands_; }

private:
    int run(const std::vector<ScriptLine>& lines);

    ScriptCommands commands_;
    ScriptSession session_;
};

}  // namespace pr
