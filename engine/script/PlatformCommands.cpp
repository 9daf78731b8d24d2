// The field is checked before the run; its value when the line runs, as a failed line.
#include "engine/script/PlatformCommands.h"

#include <cstdlib>

#include "engine/Engine.h"
#include "engine/Platform.h"
#include "engine/script/ScriptCommands.h"
#include "engine/script/ScriptSession.h"

namespace pr {

namespace {
// One command that sets a property of the engine's platform object, picked by its first argument.
// The shape check runs at parse time and refuses an unlisted field; the handler then goes through
// the same names and converts the value as that field needs. A new field must be added to this
// list, to the handler and to the usage text in addTo, or it is refused or silently does nothing.
bool platformShape(const ScriptLine& l, std::string&) {
    static const char* fields[] = {"kind", "os", "memory", "dpi", "version", "appid", "internet"};
    bool known = false;
    // The loop runs before the count is judged, so a bare `platform` gets here with no words[1];
    // the args() test guards the index.
    for (const char* f : fields) known = known || (l.args() >= 1 && l.words[1] == f);
    return l.args() == 2 && known;
}

bool platform(ScriptSession& s, const ScriptLine& l) {
    Platform& p = s.engine().platform();
    const std::string& f = l.words[1];
    const std::string& v = l.words[2];
    char* end = nullptr;
    if (f == "kind") {
        PlatformKind k;
        if (!Platform::parseKind(v, k)) return s.fail(l, "kind is Android, iOS or other");
        p.setKind(k);
    } else if (f == "os") {
        p.setOsDescription(v);
    } else if (f == "memory") {
        long mb = std::strtol(v.c_str(), &end, 10);
        // strtol stops at the first character it cannot use, so `512MB` leaves end at `M` and is
        // refused instead of being read as 512.
        if (*end != '\0' || mb < 0) return s.fail(l, "memory is a whole number of MB");
        p.setSystemMemoryMB(static_cast<int>(mb));
    } else if (f == "dpi") {
        double d = std::strtod(v.c_str(), &end);
        // Written as !(d >= 0) and not d < 0 because strtod accepts `nan`, which fails every
        // comparison and would pass the simpler test.
        if (*end != '\0' || !(d >= 0)) return s.fail(l, "dpi is a number");
        p.setScreenDpi(static_cast<float>(d));
    } else if (f == "version") {
        p.setVersion(v);
    } else if (f == "appid") {
        p.setAppId(v);
    } else if (f == "internet") {
        if (v == "none")
            p.setReachability(Reachability::NotReachable);
        else if (v == "carrier")
            p.setReachability(Reachability::ViaCarrier);
        else if (v == "wifi")
            p.setReachability(Reachability::ViaLocalArea);
        else
            return s.fail(l, "internet is none, carrier or wifi");
    }
    return true;
}
}  // namespace

void PlatformCommands::addTo(ScriptCommands& table) {
    table.add({"platform", "", "platform kind|os|memory|dpi|version|appid|internet VALUE", platformShape, platform});
}

}  // namespace pr
