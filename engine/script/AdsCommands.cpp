// Settings apply to requests the game makes from then on; reward and close act on the ad that is up now.
#include "engine/script/AdsCommands.h"

#include "engine/Engine.h"
#include "engine/adsdk/SandboxAdNetwork.h"
#include "engine/script/ScriptCommands.h"
#include "engine/script/ScriptSession.h"
#include "engine/script/ScriptWords.h"

namespace pr {

namespace {
// NAME=0 or NAME=1, with a name before the sign.
bool adapterEntry(const std::string& word, AdapterStatusMap* into) {
    // Searching from the right lets a name contain '=' itself: "a=b=1" gives the name "a=b" and
    // the state 1.
    const std::size_t eq = word.rfind('=');
    // Exactly one character must follow the sign. In "Net=1" the sign is at 3 and the size is 5,
    // so 3 + 2 fits; "Net=10" and "=1" are refused.
    if (eq == std::string::npos || eq == 0 || eq + 2 != word.size()) return false;
    const char state = word[eq + 1];
    if (state != '0' && state != '1') return false;
    if (into) into->emplace_back(word.substr(0, eq), state == '1' ? AdapterState::Ready : AdapterState::NotReady);
    return true;
}

// Words 0 and 1 are "ads" and "adapters", so entries start at word 2 and at least one is needed.
// Passing nullptr checks an entry without storing it.
bool adaptersShape(const ScriptLine& l, std::string&) {
    if (l.args() < 2) return false;
    for (std::size_t i = 2; i < l.words.size(); ++i)
        if (!adapterEntry(l.words[i], nullptr)) return false;
    return true;
}

bool adapters(ScriptSession& s, const ScriptLine& l) {
    AdapterStatusMap map;
    // The result is ignored because adaptersShape has the same test for each entry. A repeated
    // name is appended again, not merged.
    for (std::size_t i = 2; i < l.words.size(); ++i) adapterEntry(l.words[i], &map);
    // Replaces the whole list, so adapters set by an earlier command and not named again are gone.
    s.engine().adSandbox().settings().adapters = std::move(map);
    return true;
}

bool fillShape(const ScriptLine& l, std::string&) {
    return l.args() == 2 && (l.words[2] == "on" || l.words[2] == "off");
}

bool latencyShape(const ScriptLine& l, std::string&) {
    // The finite check comes before the conversion and the comparison, so infinities are turned
    // away and 0 is the smallest latency allowed.
    return l.args() == 2 && ScriptWords::isFinite(l.words[2]) && ScriptWords::number(l.words[2]) >= 0;
}

bool bare(const ScriptLine& l, std::string&) {
    return l.args() == 1;
}
}  // namespace

void AdsCommands::addTo(ScriptCommands& table) {
    table.add({"ads", "adapters", "ads adapters NAME=0|1 ...", adaptersShape, adapters});
    table.add({"ads", "fill", "ads fill on|off", fillShape, [](ScriptSession& s, const ScriptLine& l) {
                   s.engine().adSandbox().settings().fill = l.words[2] == "on";
                   return true;
               }});
    table.add({"ads", "latency", "ads latency SECONDS (a number, 0 or more)", latencyShape,
               [](ScriptSession& s, const ScriptLine& l) {
                   s.engine().adSandbox().settings().latency = ScriptWords::number(l.words[2]);
                   return true;
               }});
    table.add({"ads", "reward", "ads reward", bare, [](ScriptSession& s, const ScriptLine& l) {
                   SandboxAdNetwork& ads = s.engine().adSandbox();
                   // The sandbox decides whether the shown ad can be watched for a reward. Only
                   // after a refusal is fullScreenShown() asked, to tell a wrong kind of ad from
                   // no ad at all.
                   if (ads.watchShownToEnd()) return true;
                   return s.fail(
                       l, ads.fullScreenShown() ? "the ad that is up is not a rewarded one" : "no rewarded ad is up");
               }});
    table.add({"ads", "close", "ads close", bare, [](ScriptSession& s, const ScriptLine& l) {
                   return s.engine().adSandbox().closeShownAd() || s.fail(l, "no full-screen ad is up");
               }});
}

}  // namespace pr
