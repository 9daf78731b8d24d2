// A bare word that reads as an int is stored as one, else as a float, else as text; a quoted word is always text.
#include "engine/script/StoreCommands.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/Engine.h"
#include "engine/SettingsStore.h"
#include "engine/script/ScriptCommands.h"
#include "engine/script/ScriptPath.h"
#include "engine/script/ScriptSession.h"
#include "engine/script/ScriptValue.h"

namespace pr {

namespace {
// Registers the commands that change the saved settings and the one that checks them. The shape
// checks fix the number of words, which is what lets the handlers index them without testing.
// store then writes to the engine's settings store, and expectStore reads it back. Both type the
// script's word through storeLiteral, so an expected value is read just as a written one; int is
// tried before float because 5 would also read as a float.
SettingsStore::Value storeLiteral(const std::string& w, bool quoted) {
    if (!quoted && !w.empty()) {
        char* end = nullptr;
        long i = std::strtol(w.c_str(), &end, 10);
        if (*end == '\0' && i >= INT32_MIN && i <= INT32_MAX) return static_cast<int>(i);
        double d = std::strtod(w.c_str(), &end);
        if (*end == '\0' && std::isfinite(d)) return static_cast<float>(d);
    }
    return w;
}

// Ints and floats both widen to double, so a stored int 5 equals an expected 5.0, and the
// tolerance of ScriptValue::compare applies.
Value asValue(const SettingsStore::Value& v) {
    if (auto* i = std::get_if<int>(&v)) return static_cast<double>(*i);
    if (auto* f = std::get_if<float>(&v)) return static_cast<double>(*f);
    return std::get<std::string>(v);
}

bool storeShape(const ScriptLine& l, std::string& usage) {
    const std::size_t n = l.args();
    if (n >= 1 && l.words[1] == "set") {
        // Set before the count is tested, so a failed check leaves the form of this subcommand in
        // usage. The count leaves out the command word: set, KEY and VALUE make 3.
        usage = "store set KEY VALUE";
        return n == 3;
    }
    if (n >= 1 && l.words[1] == "del") {
        usage = "store del KEY";
        return n == 2;
    }
    return n == 1 && l.words[1] == "clear";
}

bool store(ScriptSession& s, const ScriptLine& l) {
    const auto& w = l.words;
    SettingsStore& st = s.engine().store();
    if (w[1] == "clear") return st.clear(), true;
    if (w[1] == "del") return st.remove(w[2]), true;
    SettingsStore::Value v = storeLiteral(w[3], l.quoted[3]);
    if (auto* i = std::get_if<int>(&v)) st.setInt(w[2], *i);
    if (auto* f = std::get_if<float>(&v)) st.setFloat(w[2], *f);
    if (auto* t = std::get_if<std::string>(&v)) st.setString(w[2], *t);
    return true;
}

bool expectStore(ScriptSession& s, const ScriptLine& l) {
    const auto& w = l.words;
    SettingsStore& st = s.engine().store();
    bool has = st.has(w[2]);
    // Only the bare word asks for a missing key; "absent" in quotes is compared as a text.
    if (w[3] == "absent" && !l.quoted[3]) return has ? s.fail(l, "the key is present") : true;
    if (!has) return s.fail(l, "the key is absent");
    Value got = asValue(st.values().at(w[2]));
    std::string why;
    if (!ScriptValue::compare(got, "==", asValue(storeLiteral(w[3], l.quoted[3])), why))
        return s.fail(l, "the store holds " + ScriptPath::format(got));
    return true;
}
}  // namespace

void StoreCommands::addTo(ScriptCommands& table) {
    table.add({"store", "", "store set KEY VALUE | store del KEY | store clear", storeShape, store});
    table.add({"expect", "store", "expect store KEY VALUE|absent",
               [](const ScriptLine& l, std::string&) { return l.args() == 3; }, expectStore});
}

}  // namespace pr
