// Entries are few and looked up once per line, so a list in registration order is enough.
#include "engine/script/ScriptCommands.h"

#include "engine/script/AdsCommands.h"
#include "engine/script/AnalyticsCommands.h"
#include "engine/script/ExpectCommands.h"
#include "engine/script/InputCommands.h"
#include "engine/script/LogCommands.h"
#include "engine/script/NetCommands.h"
#include "engine/script/PathCommands.h"
#include "engine/script/PlatformCommands.h"
#include "engine/script/RunCommands.h"
#include "engine/script/StoreCommands.h"

namespace pr {

// Holds the script commands and finds the entry for a parsed line. The shared table is filled once
// by the addTo functions, and add refuses a name and sub-word pair already present, so the first
// registration wins. Lookup tries the sub-command first and then the plain command, which is
// stored under an empty sub-word.
ScriptCommands& ScriptCommands::global() {
    // Built on first use, so commands added at static-init time always find the engine's own in place.
    static ScriptCommands* table = [] {
        // Never deleted, so the table can still be used while other static objects are being
        // destroyed.
        auto* t = new ScriptCommands();
        RunCommands::addTo(*t);
        StoreCommands::addTo(*t);
        PlatformCommands::addTo(*t);
        NetCommands::addTo(*t);
        PathCommands::addTo(*t);
        InputCommands::addTo(*t);
        LogCommands::addTo(*t);
        AdsCommands::addTo(*t);
        ExpectCommands::addTo(*t);
        AnalyticsCommands::addTo(*t);
        return t;
    }();
    return *table;
}

bool ScriptCommands::add(ScriptCommand command) {
    if (command.name.empty() || !command.handler || exact(command.name, command.sub)) return false;
    entries_.push_back(std::move(command));
    return true;
}

const ScriptCommand* ScriptCommands::find(const ScriptLine& line) const {
    if (line.words.empty()) return nullptr;
    // Quoting the second word rules out a sub-command: `set timescale 2` finds the clock entry,
    // while `set "timescale" 2` goes to plain `set`.
    if (line.words.size() > 1 && !line.quoted[1] && !line.words[1].empty())
        if (const ScriptCommand* c = exact(line.words[0], line.words[1])) return c;
    return exact(line.words[0], "");
}

std::string ScriptCommands::subUsages(const std::string& name) const {
    std::string all;
    // Lets the parser answer an unknown sub-word, or none at all, with the choices there are.
    for (const ScriptCommand& c : entries_)
        if (c.name == name && !c.sub.empty()) all += (all.empty() ? "" : " | ") + c.usage;
    return all;
}

// The result points into entries_, so a later add may move the entries and leave it dangling; use
// it before the table grows.
const ScriptCommand* ScriptCommands::exact(const std::string& name, const std::string& sub) const {
    for (const ScriptCommand& c : entries_)
        if (c.name == name && c.sub == sub) return &c;
    return nullptr;
}

}  // namespace pr
