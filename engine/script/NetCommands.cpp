// They always set up the scripted responder: a script run never reaches the real network.
#include "engine/script/NetCommands.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Engine.h"
#include "engine/net/ScriptedResponder.h"
#include "engine/net/WebService.h"
#include "engine/script/ScriptCommands.h"
#include "engine/script/ScriptSession.h"
#include "engine/script/ScriptWords.h"

namespace pr {

namespace {
// Commands that tell the scripted responder whether it is online and what it answers for a URL.
// Shape checks refuse a malformed URL, status code or delay while the script is parsed, and the
// handlers then convert the same words without checking them again. The file named by `net serve`
// is different: it is opened when its line runs, so a missing file fails that line and not the
// parse.
bool isWebAddress(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

// A missing delay is accepted. words has args() + 1 entries, so words[word] exists exactly when
// args() >= word; the length test must stay first to guard the index.
bool isDelay(const ScriptLine& l, std::size_t word) {
    return l.args() < word || (ScriptWords::isFinite(l.words[word]) && ScriptWords::number(l.words[word]) >= 0);
}

// Uses the same presence rule as isDelay, so `net serve URL FILE` has 3 arguments, no words[4],
// and a delay of 0.
double delayOf(const ScriptLine& l, std::size_t word) {
    return l.args() >= word ? ScriptWords::number(l.words[word]) : 0.0;
}

// URL, then a word the check WHAT reads, then an optional delay in seconds.
template <class Check>
bool answerShape(const ScriptLine& l, std::string& usage, Check what) {
    // The count is tested first because what() reads words[3]. Wrong counts and bad words get the
    // plain usage line; only a bad URL adds the note below.
    if (l.args() < 3 || l.args() > 4 || !what(l.words[3]) || !isDelay(l, 4)) return false;
    if (isWebAddress(l.words[2])) return true;
    // checkShape passes a copy of the entry's usage, so the note shows for this line alone.
    usage += " (URL starts with http:// or https://)";
    return false;
}

bool serve(ScriptSession& s, const ScriptLine& l) {
    const std::filesystem::path file = s.scriptFile(l.words[3]);
    std::error_code ec;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream body;
    // The regular-file test is needed because some platforms open a directory as a stream without
    // an error. Passing ec makes a failed lookup return false instead of throwing.
    if (!std::filesystem::is_regular_file(file, ec) || !in || !(body << in.rdbuf()))
        return s.fail(l, "cannot read the file '" + file.string() + "'");
    s.engine().web().responder().serve(l.words[2], body.str(), delayOf(l, 4));
    return true;
}
}  // namespace

void NetCommands::addTo(ScriptCommands& table) {
    auto bare = [](const ScriptLine& l, std::string&) { return l.args() == 1; };
    table.add({"net", "online", "net online", bare, [](ScriptSession& s, const ScriptLine&) {
                   s.engine().web().responder().setOnline(true);
                   return true;
               }});
    table.add({"net", "offline", "net offline", bare, [](ScriptSession& s, const ScriptLine&) {
                   s.engine().web().responder().setOnline(false);
                   return true;
               }});
    table.add({"net", "serve", "net serve URL FILE [SECONDS]",
               [](const ScriptLine& l, std::string& usage) {
                   return answerShape(l, usage, [](const std::string&) { return true; });
               },
               serve});
    table.add({"net", "status", "net status URL CODE [SECONDS]",
               [](const ScriptLine& l, std::string& usage) {
                   return answerShape(l, usage, [](const std::string& w) {
                       // isInt must come before integer(), and the range keeps the handler's cast
                       // to int exact.
                       return ScriptWords::isInt(w) && ScriptWords::integer(w) >= 100 && ScriptWords::integer(w) <= 599;
                   });
               },
               [](ScriptSession& s, const ScriptLine& l) {
                   s.engine().web().responder().status(l.words[2], static_cast<int>(ScriptWords::integer(l.words[3])),
                                                       delayOf(l, 4));
                   return true;
               }});
}

}  // namespace pr
