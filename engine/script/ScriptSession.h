// What command handlers work with while a script runs: the engine, the output, failure reporting, the log and event
// cursors, the script's folder and the first scene.
#pragma once

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <string>

#include "engine/script/ScriptLine.h"

namespace pr {

class Engine;
class ScriptRunner;

class ScriptSession {
public:
    // RUNNER's hooks (beforeFrame, screenshot, defaultScene) are read when they are needed.
    ScriptSession(Engine& engine, std::ostream& out, const ScriptRunner& runner);

    Engine& engine() { return engine_; }
    std::ostream& out() { return out_; }

    // Prints "FAIL line N: <the line>: WHY" and counts it; the script goes on and ends with status 1. Always false.
    bool fail(const ScriptLine& line, const std::string& why);
    // Prints "line N: WHY" and ends the run after this line with status 2. Always false.
    bool stop(const ScriptLine& line, const std::string& why);
    bool stopped() const { return stopped_; }
    int failures() const { return failures_; }

    // Where log expectations start looking: `mark` puts it at the end of the log, `expect log` past the line it
    // matched.
    std::size_t logCursor() const { return logCursor_; }
    void setLogCursor(std::size_t index) { logCursor_ = index; }
    // Where event expectations start looking, as an analytics event number: the engine's first event at the start (the
    // service lives as long as the engine), past the matched event after `expect event`.
    std::size_t eventCursor() const { return eventCursor_; }
    void setEventCursor(std::size_t index) { eventCursor_ = index; }
    // `mark`: both cursors move to now.
    void mark();

    // The folder of the script being run; empty for the working folder.
    const std::filesystem::path& scriptFolder() const { return folder_; }
    void setScriptFolder(const std::filesystem::path& folder) { folder_ = folder; }
    // A FILE argument read relative to the script's folder; absolute ones stay as they are.
    std::filesystem::path scriptFile(const std::string& file) const;

    // The scene `start` without a name and the first wait load: the runner's default, else build index 0.
    std::string firstScene() const;
    void markStarted() { started_ = true; }
    // Loads the first scene unless one was started; false, with the run stopped, when it cannot be loaded.
    bool ensureStarted(const ScriptLine& line);
    // Steps fixed frames, the runner's beforeFrame first in each; stops early when the game asks to quit.
    void advance(long frames);
    // Saves the last drawn frame through the runner's hook; false with ERROR set when there is none, else as the
    // hook says.
    bool screenshot(const std::string& file, std::string& error);

private:
    Engine& engine_;
    std::ostream& out_;
    const ScriptRunner& runner_;
    std::filesystem::path folder_;
    std::size_t logCursor_ = 0;
    std::size_t eventCursor_ = 0;
    bool started_ = false;
    bool stopped_ = false;
    int failures_ = 0;
};

}  // namespace pr
