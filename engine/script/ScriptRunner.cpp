// Commands run in order; a failed expect is printed and the script goes on, so one run shows every failure.
#include "engine/script/ScriptRunner.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/script/ScriptParser.h"
#include "engine/script/ScriptPath.h"
#include "engine/script/ScriptValue.h"
#include "engine/ui/Button.h"

namespace pr {

namespace {
std::string joined(const ScriptLine& l) {
    std::string s;
    for (std::size_t i = 0; i < l.words.size(); ++i) {
        if (i) s += ' ';
        s += l.quoted[i] ? "\"" + l.words[i] + "\"" : l.words[i];
    }
    return s;
}

bool readStoreLiteral(const std::string& w, bool quoted, SettingsStore::Value& out) {
    if (!quoted && !w.empty()) {
        char* end = nullptr;
        long i = std::strtol(w.c_str(), &end, 10);
        if (*end == '\0' && i >= INT32_MIN && i <= INT32_MAX) return out = static_cast<int>(i), true;
        double d = std::strtod(w.c_str(), &end);
        if (*end == '\0' && std::isfinite(d)) return out = static_cast<float>(d), true;
    }
    out = w;
    return true;
}
}  // namespace

ScriptRunner::ScriptRunner(Engine& engine, std::ostream& out)
    : engine_(engine), out_(out), logMark_(Log::capturedCount()) {}

int ScriptRunner::runFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        out_ << file << ": cannot read the script\n";
        return 2;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return runText(ss.str(), file);
}

int ScriptRunner::runText(const std::string& text, const std::string& fileName) {
    std::vector<ScriptLine> lines;
    std::string error;
    if (!ScriptParser::parse(text, fileName, lines, error)) {
        out_ << "malformed script: " << error << "\n";
        return 2;
    }
    return run(lines);
}

int ScriptRunner::run(const std::vector<ScriptLine>& lines) {
    for (const ScriptLine& l : lines) {
        exec(l);
        if (fatal_) return 2;
    }
    if (failures_ > 0) {
        out_ << failures_ << " expectation(s) failed\n";
        return 1;
    }
    return 0;
}

bool ScriptRunner::fail(const ScriptLine& l, const std::string& why) {
    ++failures_;
    out_ << "FAIL line " << l.number << ": " << joined(l) << ": " << why << "\n";
    return false;
}

bool ScriptRunner::ensureStarted(const ScriptLine& l) {
    if (started_) return true;
    started_ = true;
    std::string name = defaultScene.empty() ? engine_.sceneAt(0) : defaultScene;
    std::string error;
    if (name.empty() || !engine_.loadSceneNow(name, &error)) {
        out_ << "line " << l.number << ": cannot load the first scene: " << (error.empty() ? "empty build list" : error)
             << "\n";
        fatal_ = true;
        return false;
    }
    return true;
}

void ScriptRunner::advance(long frames) {
    for (long i = 0; i < frames && !engine_.quitRequested(); ++i) {
        if (beforeFrame) beforeFrame();
        engine_.stepFixed();
    }
}

bool ScriptRunner::exec(const ScriptLine& l) {
    const auto& w = l.words;
    const std::string& cmd = w[0];
    if (cmd == "start") {
        started_ = true;
        std::string name = w.size() > 1 ? w[1] : (defaultScene.empty() ? engine_.sceneAt(0) : defaultScene);
        std::string error;
        if (name.empty() || !engine_.loadSceneNow(name, &error)) {
            out_ << "line " << l.number << ": cannot start: " << (error.empty() ? "empty build list" : error) << "\n";
            fatal_ = true;
            return false;
        }
        return true;
    }
    if (cmd == "wait" || cmd == "frames") {
        if (!ensureStarted(l)) return false;
        long frames = cmd == "frames" ? std::strtol(w[1].c_str(), nullptr, 10)
                                      : std::lround(std::strtod(w[1].c_str(), nullptr) / engine_.options().fixedFrame);
        advance(frames);
        return true;
    }
    if (cmd == "store") {
        SettingsStore& st = engine_.store();
        if (w[1] == "clear") return st.clear(), true;
        if (w[1] == "del") return st.remove(w[2]), true;
        SettingsStore::Value v;
        readStoreLiteral(w[3], l.quoted[3], v);
        if (auto* i = std::get_if<int>(&v)) st.setInt(w[2], *i);
        if (auto* f = std::get_if<float>(&v)) st.setFloat(w[2], *f);
        if (auto* s = std::get_if<std::string>(&v)) st.setString(w[2], *s);
        return true;
    }
    if (cmd == "platform") {
        Platform& p = engine_.platform();
        const std::string& f = w[1];
        const std::string& v = w[2];
        char* end = nullptr;
        if (f == "kind") {
            PlatformKind k;
            if (!Platform::parseKind(v, k)) return fail(l, "kind is Android, iOS or other");
            p.setKind(k);
        } else if (f == "os") {
            p.setOsDescription(v);
        } else if (f == "memory") {
            long mb = std::strtol(v.c_str(), &end, 10);
            if (*end != '\0' || mb < 0) return fail(l, "memory is a whole number of MB");
            p.setSystemMemoryMB(static_cast<int>(mb));
        } else if (f == "dpi") {
            double d = std::strtod(v.c_str(), &end);
            if (*end != '\0' || !(d >= 0)) return fail(l, "dpi is a number");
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
                return fail(l, "internet is none, carrier or wifi");
        }
        return true;
    }
    if (cmd == "set") {
        PathSlot s = ScriptPath::resolve(engine_, w[1]);
        if (!s.found) return fail(l, s.error);
        if (!s.write) return fail(l, "this path cannot be written");
        Value v;
        std::string why;
        if (!ScriptValue::parseLike(s.value, w[2], l.quoted[2], v, why)) return fail(l, why);
        if (!s.write(v)) return fail(l, "the member refused that value");
        return true;
    }
    if (cmd == "call") {
        auto dot = w[1].find('.');
        const ClassInfo* cls = ClassRegistry::global().find(w[1].substr(0, dot));
        if (!cls) return fail(l, "unknown class");
        const OpInfo* op = cls->op(w[1].substr(dot + 1));
        if (!op) return fail(l, "unknown operation");
        if (op->takesInt != (w.size() == 3))
            return fail(l, op->takesInt ? "this operation takes an int" : "this operation takes no argument");
        Component* c = ScriptPath::findInstance(engine_, cls, -1);
        if (!c) return fail(l, "no active instance");
        op->call(c, w.size() == 3 ? static_cast<int>(std::strtol(w[2].c_str(), nullptr, 10)) : 0);
        return true;
    }
    if (cmd == "click" || cmd == "press" || cmd == "release") return execButton(l);
    if (cmd == "key" || cmd == "keyup" || cmd == "tap" || cmd == "pointer" || cmd == "screen") return execInput(l);
    if (cmd == "screenshot") {
        if (!screenshot) return fail(l, "screenshot needs a window: run without --headless");
        std::string error;
        if (!screenshot(w[1], error)) return fail(l, error.empty() ? "the screenshot was not saved" : error);
        return true;
    }
    if (cmd == "mark") {
        logMark_ = Log::capturedCount();
        return true;
    }
    if (cmd == "print") {
        PathSlot s = ScriptPath::resolve(engine_, w[1]);
        out_ << w[1] << " = " << (s.found ? ScriptPath::format(s.value) : "<" + s.error + ">") << "\n";
        return true;
    }
    return execExpect(l);
}

bool ScriptRunner::execButton(const ScriptLine& l) {
    const auto& w = l.words;
    std::optional<int> arg;
    if (w.size() == 3) arg = static_cast<int>(std::strtol(w[2].c_str(), nullptr, 10));
    Button* target = nullptr;
    engine_.world().forEachObject([&](SceneObject& o) {
        for (Button* b : o.getComponents<Button>()) {
            bool bound = w[0] == "click"   ? b->bindsClick(w[1], arg)
                         : w[0] == "press" ? b->bindsPress(w[1])
                                           : b->bindsRelease(w[1]);
            if (bound && b->clickable()) {
                target = b;
                return false;
            }
        }
        return true;
    });
    if (!target) return fail(l, "no active, interactable button is bound to " + w[1]);
    if (w[0] == "click") target->click();
    if (w[0] == "press") target->press();
    if (w[0] == "release") target->release();
    return true;
}

bool ScriptRunner::execInput(const ScriptLine& l) {
    const auto& w = l.words;
    Input& in = engine_.input();
    auto number = [&](std::size_t i) { return static_cast<float>(std::strtod(w[i].c_str(), nullptr)); };
    if (w[0] == "key" || w[0] == "keyup") {
        int code = Input::parseKeyName(w[1]);
        if (code < 0) return fail(l, "unknown key name");
        if (w[0] == "key")
            in.queueKeyDown(code);
        else
            in.queueKeyUp(code);
    } else if (w[0] == "tap") {
        in.queuePointerDown(number(1), number(2));
        in.queuePointerUp(number(1), number(2));
    } else if (w[0] == "pointer") {
        if (w[1] == "down") in.queuePointerDown(number(2), number(3));
        if (w[1] == "up") in.queuePointerUp(number(2), number(3));
        if (w[1] == "move") in.queuePointerMove(number(2), number(3));
    } else {
        engine_.setScreenSize(static_cast<int>(std::strtol(w[1].c_str(), nullptr, 10)),
                              static_cast<int>(std::strtol(w[2].c_str(), nullptr, 10)));
    }
    return true;
}

bool ScriptRunner::execExpect(const ScriptLine& l) {
    const auto& w = l.words;
    const std::string what = l.quoted[1] ? std::string() : w[1];
    std::string why;
    if (what == "scene") {
        if (engine_.sceneName() != w[2]) return fail(l, "the scene is '" + engine_.sceneName() + "'");
        return true;
    }
    if (what == "timescale") {
        double want = std::strtod(w[2].c_str(), nullptr);
        if (!ScriptValue::compare(engine_.time().timeScale(), "==", want, why))
            return fail(l, "the time scale is " + fmtNum(engine_.time().timeScale()));
        return true;
    }
    if (what == "store") {
        SettingsStore& st = engine_.store();
        bool has = st.has(w[2]);
        if (w[3] == "absent" && !l.quoted[3]) return has ? fail(l, "the key is present") : true;
        if (!has) return fail(l, "the key is absent");
        SettingsStore::Value want;
        readStoreLiteral(w[3], l.quoted[3], want);
        const SettingsStore::Value& got = st.values().at(w[2]);
        auto asValue = [](const SettingsStore::Value& v) -> Value {
            if (auto* i = std::get_if<int>(&v)) return static_cast<double>(*i);
            if (auto* f = std::get_if<float>(&v)) return static_cast<double>(*f);
            return std::get<std::string>(v);
        };
        if (!ScriptValue::compare(asValue(got), "==", asValue(want), why))
            return fail(l, "the store holds " + ScriptPath::format(asValue(got)));
        return true;
    }
    if (what == "clickable") {
        std::optional<int> arg;
        if (w.size() == 5) arg = static_cast<int>(std::strtol(w[3].c_str(), nullptr, 10));
        bool want = w.back() == "true";
        bool any = false;
        engine_.world().forEachObject([&](SceneObject& o) {
            for (Button* b : o.getComponents<Button>())
                if (b->bindsClick(w[2], arg) && b->clickable()) any = true;
            return !any;
        });
        if (any != want)
            return fail(l, any ? "a button bound to it is clickable" : "no clickable button is bound to it");
        return true;
    }
    if (what == "instances") {
        const ClassInfo* cls = ClassRegistry::global().find(w[2]);
        if (!cls) return fail(l, "unknown class");
        double n = ScriptPath::countActive(engine_, cls);
        if (!ScriptValue::compare(n, w[3], std::strtod(w[4].c_str(), nullptr), why))
            return fail(l, "there are " + fmtNum(n));
        return true;
    }
    if (what == "log" || what == "nolog" || what == "logcount") {
        std::vector<std::string> lines = Log::capturedSince(logMark_);
        if (what == "log") {
            for (std::size_t i = 0; i < lines.size(); ++i)
                if (lines[i] == w[2]) {
                    logMark_ += i + 1;
                    return true;
                }
            return fail(l, "no such log line since the last match");
        }
        long count = 0;
        for (const auto& line : lines) count += line == w[2];
        if (what == "nolog") return count ? fail(l, "the line appeared " + std::to_string(count) + " time(s)") : true;
        long want = std::strtol(w[3].c_str(), nullptr, 10);
        if (count != want) return fail(l, "the line appeared " + std::to_string(count) + " time(s)");
        return true;
    }
    PathSlot s = ScriptPath::resolve(engine_, w[1]);
    if (!s.found) return fail(l, s.error);
    Value want;
    if (!ScriptValue::parseLike(s.value, w[3], l.quoted[3], want, why))
        return fail(l, why + " (the value is " + ScriptPath::format(s.value) + ")");
    if (!ScriptValue::compare(s.value, w[2], want, why))
        return fail(l, why.empty() ? "the value is " + ScriptPath::format(s.value) : why);
    return true;
}

}  // namespace pr
