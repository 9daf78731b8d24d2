// Values are read like what the path holds now, so `set` needs no type names.
#include "engine/script/PathCommands.h"

#include <algorithm>
#include <ostream>

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "engine/script/ScriptCommands.h"
#include "engine/script/ScriptPath.h"
#include "engine/script/ScriptSession.h"
#include "engine/script/ScriptValue.h"
#include "engine/script/ScriptWords.h"

namespace pr {

namespace {
// Commands that read, write or call into game objects named by text. `set` and `print` resolve a
// path to a slot, which carries the current value and, where writing is possible, a function that
// stores a new one. `set` parses its text against the slot's current value and then hands the
// result to that function. `call` skips slots: it looks the operation up in the class registry and
// runs it with no instance or on the first active one.
bool set(ScriptSession& s, const ScriptLine& l) {
    const auto& w = l.words;
    PathSlot slot = ScriptPath::resolve(s.engine(), w[1]);
    // Tested before write, because a path that was not found has no write function either and
    // would otherwise be reported as read-only, losing the resolver's error.
    if (!slot.found) return s.fail(l, slot.error);
    if (!slot.write) return s.fail(l, "this path cannot be written");
    Value v;
    std::string why;
    if (!ScriptValue::parseLike(slot.value, w[2], l.quoted[2], v, why)) return s.fail(l, why);
    // A value can parse and still be refused here, for instance a layer of 40, which is a number
    // but outside 0 to 31.
    if (!slot.write(v)) return s.fail(l, "the member refused that value");
    return true;
}

// A path that cannot be resolved prints its error between angle brackets and the line still
// succeeds, so `print` does not fail a script.
bool print(ScriptSession& s, const ScriptLine& l) {
    PathSlot slot = ScriptPath::resolve(s.engine(), l.words[1]);
    s.out() << l.words[1] << " = " << (slot.found ? ScriptPath::format(slot.value) : "<" + slot.error + ">") << "\n";
    return true;
}
}  // namespace

bool PathCommands::call(ScriptSession& session, const ScriptLine& line) {
    const auto& w = line.words;
    // The first dot divides the word: `Door.open` gives class `Door` and operation `open`.
    auto dot = w[1].find('.');
    const ClassInfo* cls = ClassRegistry::global().find(w[1].substr(0, dot));
    if (!cls) return session.fail(line, "unknown class");
    const std::string name = w[1].substr(dot + 1);
    // A static operation needs no instance; an instance operation runs on the first active one.
    const OpInfo* op = cls->staticOp(name);
    if (!op) op = cls->op(name);
    if (!op) return session.fail(line, "unknown operation");
    // words holds `call`, CLASS.OP and perhaps INT, so a size of 3 means an argument was given.
    // The shape check accepts both forms, since whether the operation takes an int is only looked
    // up here.
    if (op->takesInt != (w.size() == 3))
        return session.fail(line, op->takesInt ? "this operation takes an int" : "this operation takes no argument");
    const int arg = w.size() == 3 ? static_cast<int>(ScriptWords::integer(w[2])) : 0;
    if (op->isStatic) {
        op->call(nullptr, arg);
        return true;
    }
    // An instance number of -1 asks for the first component that is active and enabled.
    Component* c = ScriptPath::findInstance(session.engine(), cls, -1);
    if (!c) return session.fail(line, "no active instance");
    op->call(c, arg);
    return true;
}

void PathCommands::addTo(ScriptCommands& table) {
    table.add({"set", "", "set PATH VALUE", [](const ScriptLine& l, std::string&) { return l.args() == 2; }, set});
    // A path always has a class and a member, so a bare `timescale` can only mean the clock.
    table.add({"set", "timescale", "set timescale VALUE (a number, 0 or more)",
               [](const ScriptLine& l, std::string&) {
                   // The sub-word counts as an argument, so the value is words[2]. isFinite goes
                   // first so that only a finite number is compared with 0.
                   return l.args() == 2 && ScriptWords::isFinite(l.words[2]) && ScriptWords::number(l.words[2]) >= 0;
               },
               [](ScriptSession& s, const ScriptLine& l) {
                   // max() turns "-0" into 0.
                   s.engine().time().setTimeScale(std::max(0.0, ScriptWords::number(l.words[2])));
                   return true;
               }});
    table.add({"call", "", "call CLASS.OP [INT]",
               [](const ScriptLine& l, std::string&) {
                   const auto& w = l.words;
                   return (l.args() == 1 || (l.args() == 2 && ScriptWords::isInt(w[2]))) &&
                          ScriptWords::isClassOp(w[1]);
               },
               call});
    table.add({"print", "", "print PATH", [](const ScriptLine& l, std::string&) { return l.args() == 1; }, print});
}

}  // namespace pr
