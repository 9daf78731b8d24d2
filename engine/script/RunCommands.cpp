// The first scene loads with `start` or, without one, with the first wait; time moves in whole fixed frames.
#include "engine/script/RunCommands.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/script/ScriptCommands.h"
#include "engine/script/ScriptSession.h"
#include "engine/script/ScriptWords.h"

namespace pr {

namespace {
// A script that asks for more time than this is a typo, not a test: it would run for hours.
constexpr double kLongestWait = 1e6;
// The usage text of `frames` repeats this number by hand, as that of `wait` does with
// kLongestWait, so change them together.
constexpr long kMostFrames = 100000000;
}  // namespace

// Each entry pairs a shape check, run while the script is parsed, with a handler run when its line
// is reached. The limits on time and frames sit in the shape checks, so the handlers convert their
// words without testing them again.
void RunCommands::addTo(ScriptCommands& table) {
    table.add({"start", "", "start [SCENE]", [](const ScriptLine& l, std::string&) { return l.args() <= 1; },
               [](ScriptSession& s, const ScriptLine& l) {
                   s.markStarted();
                   // A `start` without a scene takes the session's first scene. When that is empty
                   // too, the test below skips the load, and the still empty error becomes "empty
                   // build list".
                   std::string name = l.args() == 1 ? l.words[1] : s.firstScene();
                   std::string error;
                   // Reported with stop, where `screenshot` below uses fail for its own error.
                   if (name.empty() || !s.engine().loadSceneNow(name, &error))
                       return s.stop(l, "cannot start: " + (error.empty() ? std::string("empty build list") : error));
                   return true;
               }});
    table.add({"wait", "", "wait SECONDS (0 to 1000000)",
               [](const ScriptLine& l, std::string&) {
                   return l.args() == 1 && ScriptWords::isFinite(l.words[1]) && ScriptWords::number(l.words[1]) >= 0 &&
                          ScriptWords::number(l.words[1]) <= kLongestWait;
               },
               [](ScriptSession& s, const ScriptLine& l) {
                   // `wait` and `frames` both call this before advancing, which is how a script
                   // without `start` gets its first scene; a false result ends the line.
                   if (!s.ensureStarted(l)) return false;
                   // Rounded to the nearest whole frame, since a division such as 0.3 / 0.1 gives
                   // slightly less than 3 and truncating would lose a frame. With a fixed frame of
                   // 0.02, `wait 1` advances 50 frames and `wait 0.005` none.
                   s.advance(std::lround(ScriptWords::number(l.words[1]) / s.engine().options().fixedFrame));
                   return true;
               }});
    table.add({"frames", "", "frames N (0 to 100000000)",
               [](const ScriptLine& l, std::string&) {
                   return l.args() == 1 && ScriptWords::isCount(l.words[1], kMostFrames);
               },
               [](ScriptSession& s, const ScriptLine& l) {
                   if (!s.ensureStarted(l)) return false;
                   s.advance(ScriptWords::integer(l.words[1]));
                   return true;
               }});
    table.add({"screenshot", "", "screenshot FILE", [](const ScriptLine& l, std::string&) { return l.args() == 1; },
               [](ScriptSession& s, const ScriptLine& l) {
                   std::string error;
                   if (!s.screenshot(l.words[1], error))
                       return s.fail(l, error.empty() ? "the screenshot was not saved" : error);
                   return true;
               }});
}

}  // namespace pr
