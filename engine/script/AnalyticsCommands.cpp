// Events are looked for from the session's event cursor on, so each `expect event` finds a later event than the last.
#include "engine/script/AnalyticsCommands.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/script/ScriptCommands.h"
#include "engine/script/ScriptSession.h"

namespace pr {

namespace {
using Pairs = std::vector<std::pair<std::string, std::string>>;

// A failure names at most this many of the events it looked at.
constexpr std::size_t kNamesShown = 12;

// Reads the words from FIRST on as PARAM=VALUE pairs. Touching words are one pair (`"0.1.0"="Net_True"` splits into
// three), cut at its first '=' outside quotes; false when a pair has no '=' or no name.
bool readPairs(const ScriptLine& l, std::size_t first, Pairs& out) {
    // Each outer round takes one pair: i is its first word and j runs on to the first word that
    // does not touch the one before it.
    std::size_t i = first;
    while (i < l.words.size()) {
        std::string key, value;
        bool cut = false;
        std::size_t j = i;
        do {
            const std::string& w = l.words[j];
            const bool quoted = j < l.quoted.size() && l.quoted[j];
            // A '=' inside quotes belongs to the text, and after the first cut any further '='
            // belongs to the value, so a=b=c gives "a" and "b=c".
            std::size_t eq = quoted || cut ? std::string::npos : w.find('=');
            if (cut) {
                value += w;
            } else if (eq == std::string::npos) {
                key += w;
            } else {
                key += w.substr(0, eq);
                value += w.substr(eq + 1);
                cut = true;
            }
            ++j;
        } while (j < l.words.size() && l.gluedAt(j));
        // An empty value is allowed, as in a=, but an empty name is not.
        if (!cut || key.empty()) return false;
        out.emplace_back(std::move(key), std::move(value));
        i = j;
    }
    return true;
}

// Both name and value must be equal as text, so "1" does not match "1.0".
bool hasParam(const AnalyticsEvent& e, const std::pair<std::string, std::string>& want) {
    return std::find(e.params.begin(), e.params.end(), want) != e.params.end();
}

// Counts the wanted pairs found in the event; parameters the event has beyond those do not matter.
// An event fits when the count equals want.size().
std::size_t matching(const AnalyticsEvent& e, const Pairs& want) {
    return static_cast<std::size_t>(
        std::count_if(want.begin(), want.end(), [&](const auto& p) { return hasParam(e, p); }));
}

std::string shown(const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::string s;
    for (const auto& [k, v] : pairs) s += (s.empty() ? "" : " ") + ("\"" + k + "\"=\"" + v + "\"");
    return s.empty() ? "no parameters" : s;
}

// The events after the cursor that are still kept, as [first, end) of recent().
struct Window {
    std::size_t first = 0;
    std::size_t end = 0;
};

// The cursor counts events since the start, while recent() holds only the latest ones, so it must
// be shifted by the number already dropped. With 100 sent and 40 kept, oldest is 60: cursor 75
// gives first = 15 and end = 40.
Window sinceCursor(ScriptSession& s) {
    const AnalyticsService& a = s.engine().analytics();
    const std::size_t oldest = a.sentCount() - a.recent().size();
    // A cursor older than the kept events is moved up to the oldest of them; without this the
    // subtraction below would wrap around.
    const std::size_t from = std::max(s.eventCursor(), oldest);
    // Limiting to sentCount() keeps first from passing end, which the length computed as end -
    // first in whatThereWas depends on.
    return {std::min(from, a.sentCount()) - oldest, a.recent().size()};
}

std::string whatThereWas(const std::deque<AnalyticsEvent>& recent, Window w, const std::string& name,
                         const Pairs& want) {
    if (w.first == w.end) return "no events since the last match";
    const AnalyticsEvent* closest = nullptr;
    std::size_t best = 0;
    std::string names;
    for (std::size_t i = w.first; i < w.end; ++i) {
        const AnalyticsEvent& e = recent[i];
        if (i - w.first < kNamesShown) names += (names.empty() ? "" : ", ") + e.name;
        // The first event of that name is taken even with no pair matching, and a later one
        // replaces it only with strictly more matches, so ties go to the earliest.
        if (e.name == name && (!closest || matching(e, want) > best)) {
            closest = &e;
            best = matching(e, want);
        }
    }
    // With 15 events in the window, 12 are named and " and 3 more" follows.
    if (w.end - w.first > kNamesShown) names += " and " + std::to_string(w.end - w.first - kNamesShown) + " more";
    if (closest) return "no such event since the last match; the closest " + name + " had " + shown(closest->params);
    return "no " + name + " event since the last match; there were: " + names;
}

// Takes the earliest fitting event after the cursor. With no pairs given, the name alone decides.
// A failure leaves the cursor where it was.
bool event(ScriptSession& s, const ScriptLine& l) {
    Pairs want;
    readPairs(l, 3, want);
    const auto& recent = s.engine().analytics().recent();
    const Window w = sinceCursor(s);
    for (std::size_t i = w.first; i < w.end; ++i) {
        const AnalyticsEvent& e = recent[i];
        if (e.name == l.words[2] && matching(e, want) == want.size()) {
            const AnalyticsService& a = s.engine().analytics();
            // Turns the index back into a count since the start and steps past the match: 60
            // dropped and i = 15 give 76. Events skipped on the way are passed too, so
            // expectations must follow the sending order.
            s.setEventCursor(a.sentCount() - a.recent().size() + i + 1);
            return true;
        }
    }
    return s.fail(l, whatThereWas(recent, w, l.words[2], want));
}

// Looks at the same window as event() but does not move the cursor, so a later expectation still
// sees these events.
bool noevent(ScriptSession& s, const ScriptLine& l) {
    const auto& recent = s.engine().analytics().recent();
    const Window w = sinceCursor(s);
    std::size_t count = 0;
    for (std::size_t i = w.first; i < w.end; ++i) count += recent[i].name == l.words[2];
    return count ? s.fail(l, "it was sent " + std::to_string(count) + " time(s) since the last match") : true;
}
}  // namespace

void AnalyticsCommands::addTo(ScriptCommands& table) {
    table.add({"expect", "event", "expect event \"NAME\" [\"PARAM\"=\"VALUE\" ...]",
               [](const ScriptLine& l, std::string&) {
                   Pairs pairs;
                   // Word 3 touching the name means the name itself was written as part of a pair,
                   // as in "A"="B", which is refused rather than read as event A.
                   return l.args() >= 2 && !l.gluedAt(3) && readPairs(l, 3, pairs);
               },
               event});
    table.add({"expect", "noevent", "expect noevent \"NAME\"",
               [](const ScriptLine& l, std::string&) { return l.args() == 2; }, noevent});
}

}  // namespace pr
