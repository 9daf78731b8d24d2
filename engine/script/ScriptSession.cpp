// Failures are printed with the line as written, so a run's output shows what to look at.
#include "engine/script/ScriptSession.h"

#include <ostream>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/script/ScriptRunner.h"

namespace pr {

namespace {
// Holds the state that command handlers share during one script run: cursors into the log and the
// analytics events, the failure count, and the started and stopped flags. A handler reports
// through fail, which counts and lets the run go on, or through stop, which raises the flag the
// runner reads after each line. Hooks and the default scene are read from the runner at each use,
// so they may be set after construction.
std::string asWritten(const ScriptLine& l) {
    std::string s;
    for (std::size_t i = 0; i < l.words.size(); ++i) {
        if (i && !l.gluedAt(i)) s += ' ';
        s += l.quoted[i] ? "\"" + l.words[i] + "\"" : l.words[i];
    }
    return s;
}
}  // namespace

// The runner is still being built when it passes itself here, so the reference is only stored, not
// read. Log lines captured before this point lie behind the cursor.
ScriptSession::ScriptSession(Engine& engine, std::ostream& out, const ScriptRunner& runner)
    : engine_(engine), out_(out), runner_(runner), logCursor_(Log::capturedCount()) {}

void ScriptSession::mark() {
    logCursor_ = Log::capturedCount();
    eventCursor_ = engine_.analytics().sentCount();
}

bool ScriptSession::fail(const ScriptLine& line, const std::string& why) {
    ++failures_;
    out_ << "FAIL line " << line.number << ": " << asWritten(line) << ": " << why << "\n";
    return false;
}

bool ScriptSession::stop(const ScriptLine& line, const std::string& why) {
    out_ << "line " << line.number << ": " << why << "\n";
    stopped_ = true;
    return false;
}

std::filesystem::path ScriptSession::scriptFile(const std::string& file) const {
    std::filesystem::path p(file);
    return p.is_absolute() ? p : folder_ / p;
}

std::string ScriptSession::firstScene() const {
    return runner_.defaultScene.empty() ? engine_.sceneAt(0) : runner_.defaultScene;
}

bool ScriptSession::ensureStarted(const ScriptLine& line) {
    if (started_) return true;
    started_ = true;
    std::string name = firstScene();
    std::string error;
    if (name.empty() || !engine_.loadSceneNow(name, &error))
        return stop(line, "cannot load the first scene: " + (error.empty() ? std::string("empty build list") : error));
    return true;
}

void ScriptSession::advance(long frames) {
    // The quit request is tested before each frame, the first included, so a game that has already
    // asked to quit gets no step.
    for (long i = 0; i < frames && !engine_.quitRequested(); ++i) {
        if (runner_.beforeFrame) runner_.beforeFrame();
        engine_.stepFixed();
    }
}

bool ScriptSession::screenshot(const std::string& file, std::string& error) {
    if (!runner_.screenshot) {
        error = "screenshot needs a window: run without --headless";
        return false;
    }
    return runner_.screenshot(file, error);
}

}  // namespace pr
