// They always set up the scripted responder: a script run never reaches the real network.
#include "engine/script/NetCommands.h"

#include <filesystem>
#include <string>
#include <utility>

#include "engine/Engine.h"
#include "engine/net/ScriptedResponder.h"
#include "engine/net/WebService.h"
#include "engine/os/SafeFile.h"
#include "engine/script/ScriptCommands.h"
#include "engine/script/ScriptSession.h"
#include "engine/script/ScriptWords.h"

namespace pr {

namespace {
// Twice the most an answer may carry, so a file past that cap still reaches the responder and fails as the network
// would.
constexpr std::size_t kMaxServedBytes = 16 * 1024 * 1024;

// rfind from position 0 can match only at the very start, so this is a prefix test; it is
// case-sensitive.
bool isWebAddress(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

// args() leaves out the command's first word, so words[4] exists once args() is 4. A delay left
// out passes; one given must be finite and not negative.
bool isDelay(const ScriptLine& l, std::size_t word) {
    return l.args() < word || (ScriptWords::isFinite(l.words[word]) && ScriptWords::number(l.words[word]) >= 0);
}

// Expects a line isDelay has accepted; without the word the answer has no delay.
double delayOf(const ScriptLine& l, std::size_t word) {
    return l.args() >= word ? ScriptWords::number(l.words[word]) : 0.0;
}

// URL, then a word the check WHAT reads, then an optional delay in seconds.
template <class Check>
bool answerShape(const ScriptLine& l, std::string& usage, Check what) {
    // The count is tested first because words[3] exists only from three arguments on. "net status
    // URL 404 1.5" has four: the code is words[3] and the delay words[4].
    if (l.args() < 3 || l.args() > 4 || !what(l.words[3]) || !isDelay(l, 4)) return false;
    if (isWebAddress(l.words[2])) return true;
    // Only a line right in all else gets this hint, so the usage text names the one thing left to
    // correct.
    usage += " (URL starts with http:// or https://)";
    return false;
}

// Reads the file when the command runs and hands its whole body to the responder, so later changes
// to the file do not alter the answer. A failed read fails the script line and registers nothing.
bool serve(ScriptSession& s, const ScriptLine& l) {
    const std::filesystem::path file = s.scriptFile(l.words[3]);
    std::string body, why;
    switch (SafeFile::read(file, kMaxServedBytes, body, why)) {
        case SafeFile::Read::Done:
            s.engine().web().responder().serve(l.words[2], std::move(body), delayOf(l, 4));
            return true;
        case SafeFile::Read::Missing:
            return s.fail(l, "cannot read the file '" + file.string() + "'");
        case SafeFile::Read::TooBig:
        case SafeFile::Read::Unreadable:
            break;
    }
    // Reached for a file too big or unreadable; why completes the sentence after "it".
    return s.fail(l, "cannot read the file '" + file.string() + "': it " + why);
}
}  // namespace

// Each entry pairs a shape check with the action that runs. The actions index words without
// counting them, so they rely on the check having passed.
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
                   // Any word will do as the file name here; whether it can be read shows only
                   // when serve opens it.
                   return answerShape(l, usage, [](const std::string&) { return true; });
               },
               serve});
    table.add({"net", "status", "net status URL CODE [SECONDS]",
               [](const ScriptLine& l, std::string& usage) {
                   return answerShape(l, usage, [](const std::string& w) {
                       // isInt comes first so that integer sees only whole numbers. 100 and 599
                       // pass, 99 and 600 do not, which also keeps the cast to int below from
                       // losing anything.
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
