// Log lines are looked for from the session's cursor on, so each `expect log` finds a later line than the last.
#include "engine/script/LogCommands.h"

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/script/ScriptCommands.h"
#include "engine/script/ScriptSession.h"
#include "engine/script/ScriptWords.h"

namespace pr {

namespace {
// Handlers for the commands that test the captured log from the session's cursor on. The parser
// first runs the shape check of an entry in addTo, so a handler can index its words without
// testing how many there are. A line matches only when it equals words[2] in full, not when it
// merely contains it. `log` moves the cursor past its match, while `nolog` and `logcount` leave it
// alone and so can look at the same stretch repeatedly.
long countSinceCursor(ScriptSession& s, const std::string& text) {
    long count = 0;
    for (const auto& line : Log::capturedSince(s.logCursor())) count += line == text;
    return count;
}

bool log(ScriptSession& s, const ScriptLine& l) {
    std::vector<std::string> lines = Log::capturedSince(s.logCursor());
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == l.words[2]) {
            // i counts from the cursor, not from the start of the log: with the cursor at 10 and a
            // match at i = 2, the cursor becomes 13. Lines before the match are passed over too,
            // so later checks no longer see them.
            s.setLogCursor(s.logCursor() + i + 1);
            return true;
        }
    return s.fail(l, "no such log line since the last match");
}

bool nolog(ScriptSession& s, const ScriptLine& l) {
    long count = countSinceCursor(s, l.words[2]);
    return count ? s.fail(l, "the line appeared " + std::to_string(count) + " time(s)") : true;
}

bool logcount(ScriptSession& s, const ScriptLine& l) {
    long count = countSinceCursor(s, l.words[2]);
    if (count != ScriptWords::integer(l.words[3]))
        return s.fail(l, "the line appeared " + std::to_string(count) + " time(s)");
    return true;
}

// args() counts the sub-word, so `log "TEXT"` makes 2 and the text is words[2].
bool twoWords(const ScriptLine& l, std::string&) {
    return l.args() == 2;
}
}  // namespace

void LogCommands::addTo(ScriptCommands& table) {
    table.add({"mark", "", "mark", [](const ScriptLine& l, std::string&) { return l.args() == 0; },
               [](ScriptSession& s, const ScriptLine&) {
                   s.mark();
                   return true;
               }});
    table.add({"expect", "log", "expect log \"TEXT\"", twoWords, log});
    table.add({"expect", "nolog", "expect nolog \"TEXT\"", twoWords, nolog});
    table.add({"expect", "logcount", "expect logcount \"TEXT\" N",
               [](const ScriptLine& l, std::string&) { return l.args() == 3 && ScriptWords::isInt(l.words[3]); },
               logcount});
}

}  // namespace pr
