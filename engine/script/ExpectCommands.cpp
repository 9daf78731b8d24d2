// A failed expectation is reported with what was found instead, and the script goes on.
#include "engine/script/ExpectCommands.h"

#include <optional>

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/script/ScriptCommands.h"
#include "engine/script/ScriptPath.h"
#include "engine/script/ScriptSession.h"
#include "engine/script/ScriptValue.h"
#include "engine/script/ScriptWords.h"
#include "engine/ui/Button.h"

namespace pr {

namespace {
bool isFlag(const std::string& s) {
    return s == "true" || s == "false";
}

bool scene(ScriptSession& s, const ScriptLine& l) {
    if (s.engine().sceneName() != l.words[2]) return s.fail(l, "the scene is '" + s.engine().sceneName() + "'");
    return true;
}

// Goes through ScriptValue::compare like the other numeric checks, so equality means the same
// thing for a time scale as for a path.
bool timescale(ScriptSession& s, const ScriptLine& l) {
    std::string why;
    double now = s.engine().time().timeScale();
    if (!ScriptValue::compare(now, "==", ScriptWords::number(l.words[2]), why))
        return s.fail(l, "the time scale is " + fmtNum(now));
    return true;
}

// Checks whether some button bound to the operation can be clicked now, and compares that with the
// flag in the last word.
bool clickable(ScriptSession& s, const ScriptLine& l) {
    const auto& w = l.words;
    std::optional<int> arg;
    // Five words mean the optional INT is present: "expect clickable Shop.Buy 2 true" has 2 at
    // word 3. With four words, word 3 is the flag and arg stays empty.
    if (w.size() == 5) arg = static_cast<int>(ScriptWords::integer(w[3]));
    bool want = w.back() == "true";
    bool any = false;
    s.engine().world().forEachObject([&](SceneObject& o) {
        for (Button* b : o.getComponents<Button>())
            if (b->bindsClick(w[2], arg) && b->clickable()) any = true;
        // Returning false ends the walk, since one clickable button settles the answer.
        return !any;
    });
    // Both directions can fail, so the message depends on what was found and not on what was
    // wanted.
    if (any != want) return s.fail(l, any ? "a button bound to it is clickable" : "no clickable button is bound to it");
    return true;
}

bool instances(ScriptSession& s, const ScriptLine& l) {
    const auto& w = l.words;
    const ClassInfo* cls = ClassRegistry::global().find(w[2]);
    // The line's shape check covers only the operator and the number, so a wrong class name shows
    // up here, when the command runs.
    if (!cls) return s.fail(l, "unknown class");
    double n = ScriptPath::countActive(s.engine(), cls);
    std::string why;
    if (!ScriptValue::compare(n, w[3], ScriptWords::number(w[4]), why)) return s.fail(l, "there are " + fmtNum(n));
    return true;
}

// Works in three steps, each with its own failure: find the slot, read the wanted text, then
// compare. The wanted text is read after the slot because its type follows the value found there.
bool path(ScriptSession& s, const ScriptLine& l) {
    const auto& w = l.words;
    PathSlot slot = ScriptPath::resolve(s.engine(), w[1]);
    if (!slot.found) return s.fail(l, slot.error);
    Value want;
    std::string why;
    // Whether the word was quoted is passed along, since the words alone no longer show it.
    if (!ScriptValue::parseLike(slot.value, w[3], l.quoted[3], want, why))
        return s.fail(l, why + " (the value is " + ScriptPath::format(slot.value) + ")");
    if (!ScriptValue::compare(slot.value, w[2], want, why))
        return s.fail(l, why.empty() ? "the value is " + ScriptPath::format(slot.value) : why);
    return true;
}
}  // namespace

void ExpectCommands::addTo(ScriptCommands& table) {
    table.add({"expect", "", "expect PATH OP VALUE",
               [](const ScriptLine& l, std::string& usage) {
                   // For a bare "expect" the usage is widened, because the path form is only one
                   // of several the word can start.
                   if (l.args() == 0) usage = "expect ...";
                   return l.args() == 3 && ScriptWords::isCompareOp(l.words[2]);
               },
               path});
    table.add({"expect", "scene", "expect scene NAME", [](const ScriptLine& l, std::string&) { return l.args() == 2; },
               scene});
    table.add({"expect", "timescale", "expect timescale VALUE",
               [](const ScriptLine& l, std::string&) { return l.args() == 2 && ScriptWords::isNumber(l.words[2]); },
               timescale});
    table.add({"expect", "clickable", "expect clickable CLASS.OP [INT] true|false",
               [](const ScriptLine& l, std::string&) {
                   const auto& w = l.words;
                   const std::size_t n = l.args();
                   // Testing n first keeps the indexing in range: w[2] needs two arguments, w[3]
                   // three and w[4] four. An INT without a flag after it is refused.
                   return n >= 2 && ScriptWords::isClassOp(w[2]) &&
                          ((n == 3 && isFlag(w[3])) || (n == 4 && ScriptWords::isInt(w[3]) && isFlag(w[4])));
               },
               clickable});
    table.add({"expect", "instances", "expect instances CLASS OP N",
               [](const ScriptLine& l, std::string&) {
                   // N must be an integer, but any comparison operator will do, as in "expect
                   // instances Enemy >= 3".
                   return l.args() == 4 && ScriptWords::isCompareOp(l.words[3]) && ScriptWords::isInt(l.words[4]);
               },
               instances});
}

}  // namespace pr
