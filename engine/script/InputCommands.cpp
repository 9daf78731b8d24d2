// Buttons are pressed directly; keys and pointer events are queued like the window's, for the next frame.
#include "engine/script/InputCommands.h"

#include <optional>

#include "engine/Engine.h"
#include "engine/script/ScriptCommands.h"
#include "engine/script/ScriptSession.h"
#include "engine/script/ScriptWords.h"
#include "engine/ui/Button.h"

namespace pr {

namespace {
// Serves click, press and release, telling them apart by the first word. It acts on the first
// clickable button with a matching binding; other buttons bound to the same operation are left
// alone.
bool button(ScriptSession& s, const ScriptLine& l) {
    const auto& w = l.words;
    std::optional<int> arg;
    // Only click has a shape that allows a third word, so arg stays empty for press and release.
    // "click Shop.Buy 2" looks for a binding with the argument 2.
    if (w.size() == 3) arg = static_cast<int>(ScriptWords::integer(w[2]));
    Button* target = nullptr;
    s.engine().world().forEachObject([&](SceneObject& o) {
        for (Button* b : o.getComponents<Button>()) {
            bool bound = w[0] == "click"   ? b->bindsClick(w[1], arg)
                         : w[0] == "press" ? b->bindsPress(w[1])
                                           : b->bindsRelease(w[1]);
            if (bound && b->clickable()) {
                target = b;
                // Ends the walk. The button is acted on only after forEachObject has returned, so
                // whatever its handler does to the world does not happen in the middle of the
                // walk.
                return false;
            }
        }
        return true;
    });
    // A button that is bound but not clickable is treated like a missing one, so a script cannot
    // press what bindings alone would reach.
    if (!target) return s.fail(l, "no active, interactable button is bound to " + w[1]);
    if (w[0] == "click") target->click();
    if (w[0] == "press") target->press();
    if (w[0] == "release") target->release();
    return true;
}

// Serves key and keyup. The key name is checked here and not by the line's shape, so an unknown
// name fails when the command runs.
bool key(ScriptSession& s, const ScriptLine& l) {
    int code = Input::parseKeyName(l.words[1]);
    if (code < 0) return s.fail(l, "unknown key name");
    // Queues the down event alone; a script that wants the key released has to follow with keyup.
    if (l.words[0] == "key")
        s.engine().input().queueKeyDown(code);
    else
        s.engine().input().queueKeyUp(code);
    return true;
}

float coordinate(const ScriptLine& l, std::size_t i) {
    return static_cast<float>(ScriptWords::number(l.words[i]));
}

// Queues down before up at the same point, so the pair reads as a press and release without
// movement.
bool tap(ScriptSession& s, const ScriptLine& l) {
    s.engine().input().queuePointerDown(coordinate(l, 1), coordinate(l, 2));
    s.engine().input().queuePointerUp(coordinate(l, 1), coordinate(l, 2));
    return true;
}

// Unlike tap, the action word takes position 1 and the coordinates move to words 2 and 3. The
// shape check allows just the three actions, so exactly one of these tests holds.
bool pointer(ScriptSession& s, const ScriptLine& l) {
    Input& in = s.engine().input();
    const std::string& what = l.words[1];
    if (what == "down") in.queuePointerDown(coordinate(l, 2), coordinate(l, 3));
    if (what == "up") in.queuePointerUp(coordinate(l, 2), coordinate(l, 3));
    if (what == "move") in.queuePointerMove(coordinate(l, 2), coordinate(l, 3));
    return true;
}

// Takes effect at once rather than being queued, so pointer commands after it in the script are
// given with the new size already set.
bool screen(ScriptSession& s, const ScriptLine& l) {
    s.engine().setScreenSize(static_cast<int>(ScriptWords::integer(l.words[1])),
                             static_cast<int>(ScriptWords::integer(l.words[2])));
    return true;
}

bool classOpWithInt(const ScriptLine& l, std::string&) {
    // The count is tested first, which guarantees that words[1] exists before isClassOp reads it.
    return (l.args() == 1 || (l.args() == 2 && ScriptWords::isInt(l.words[2]))) && ScriptWords::isClassOp(l.words[1]);
}

bool classOp(const ScriptLine& l, std::string&) {
    return l.args() == 1 && ScriptWords::isClassOp(l.words[1]);
}

bool oneWord(const ScriptLine& l, std::string&) {
    return l.args() == 1;
}
}  // namespace

void InputCommands::addTo(ScriptCommands& table) {
    // The second field is empty because these commands have no subcommand word; word 1 is already
    // their first argument.
    table.add({"click", "", "click CLASS.OP [INT]", classOpWithInt, button});
    table.add({"press", "", "press CLASS.OP", classOp, button});
    table.add({"release", "", "release CLASS.OP", classOp, button});
    table.add({"key", "", "key CODE", oneWord, key});
    table.add({"keyup", "", "keyup CODE", oneWord, key});
    table.add({"tap", "", "tap X Y",
               [](const ScriptLine& l, std::string&) {
                   // Infinite or unreadable coordinates are turned away here, so coordinate() can
                   // convert the words without checking them again.
                   return l.args() == 2 && ScriptWords::isFinite(l.words[1]) && ScriptWords::isFinite(l.words[2]);
               },
               tap});
    table.add({"pointer", "", "pointer down|up|move X Y",
               [](const ScriptLine& l, std::string&) {
                   const auto& w = l.words;
                   return l.args() == 3 && (w[1] == "down" || w[1] == "up" || w[1] == "move") &&
                          ScriptWords::isFinite(w[2]) && ScriptWords::isFinite(w[3]);
               },
               pointer});
    table.add({"screen", "", "screen WIDTH HEIGHT (1 to 16384)",
               [](const ScriptLine& l, std::string&) {
                   // Each side is checked on its own, before the handler narrows it to int.
                   return l.args() == 2 && ScriptWords::isScreenSide(l.words[1]) &&
                          ScriptWords::isScreenSide(l.words[2]);
               },
               screen});
}

}  // namespace pr
