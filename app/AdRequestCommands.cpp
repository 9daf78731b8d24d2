// The ad network counts the requests each unit received; the ad unit manager knows which unit had which role.
#include "app/AdRequestCommands.h"

#include <array>
#include <string>

#include "ads/AdmobAdListener.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/script/ScriptCommands.h"
#include "engine/script/ScriptSession.h"
#include "engine/script/ScriptValue.h"
#include "engine/script/ScriptWords.h"

namespace pr {

namespace {
// Lets a script compare how many requests the ad network received for one kind of ad. The line's
// form is validated first, with the kind looked up in this list. Then check() adds up the counts
// of the units whose recorded role matches, and a failed line reports the real total.
constexpr std::array<const char*, 5> kKinds = {"static", "video", "rewarded", "banner", "native"};

bool isKind(const std::string& w) {
    for (const char* k : kKinds)
        if (w == k) return true;
    return false;
}

bool check(ScriptSession& s, const ScriptLine& l) {
    const std::string& kind = l.words[2];
    std::size_t n = 0;
    // Several units may share a role: two video units with 2 and 1 requests give 3, and no
    // matching unit gives 0.
    for (const auto& [serial, role] : AdmobAdListener::statics().unitRoles)
        if (role == kind) n += s.engine().adSandbox().requestsOf(serial);
    std::string why;
    if (!ScriptValue::compare(static_cast<double>(n), l.words[3], ScriptWords::number(l.words[4]), why))
        return s.fail(l, "the network received " + std::to_string(n) + " " + kind + " request(s)");
    return true;
}
}  // namespace

void AdRequestCommands::addTo(ScriptCommands& table) {
    table.add({"expect", "adrequests", "expect adrequests static|video|rewarded|banner|native OP N",
               [](const ScriptLine& l, std::string&) {
                   // Words 2 to 4 are validated here, so check() can index and convert them
                   // without testing again.
                   return l.args() == 4 && isKind(l.words[2]) && ScriptWords::isCompareOp(l.words[3]) &&
                          ScriptWords::isInt(l.words[4]);
               },
               check});
}

}  // namespace pr
