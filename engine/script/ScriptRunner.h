// Runs a session script against the headless engine: 0 when every expect held, 1 on a failure, 2 if malformed.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/script/ScriptLine.h"

namespace pr {

class Engine;

class ScriptRunner {
public:
    ScriptRunner(Engine& engine, std::ostream& out);

    int runFile(const std::string& file);
    int runText(const std::string& text, const std::string& fileName);
    // Called before every frame the script advances (the autoplay bot hooks in here).
    std::function<void()> beforeFrame;
    // Saves the last drawn frame to FILE (as written: relative to the working folder); false with ERROR set when it
    // cannot. The window front end sets it; without it `screenshot` fails its line.
    std::function<bool(const std::string& file, std::string& error)> screenshot;
    // The scene that `start` without a name and the first wait load; empty means build index 0.
    std::string defaultScene;
    int failures() const { return failures_; }

private:
    int run(const std::vector<ScriptLine>& lines);
    // False when the command failed; the failure has been printed.
    bool exec(const ScriptLine& l);
    bool execExpect(const ScriptLine& l);
    bool execButton(const ScriptLine& l);
    bool execInput(const ScriptLine& l);
    bool fail(const ScriptLine& l, const std::string& why);
    bool ensureStarted(const ScriptLine& l);
    void advance(long frames);

    Engine& engine_;
    std::ostream& out_;
    std::size_t logMark_ = 0;
    bool started_ = false;
    bool fatal_ = false;
    int failures_ = 0;
};

}  // namespace pr
