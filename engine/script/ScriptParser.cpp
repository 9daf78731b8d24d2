// The script language: one command per line, '#' comments outside quotes, texts in double quotes.
#include "engine/script/ScriptParser.h"

#include <cmath>
#include <cstdlib>

namespace pr {

namespace {
bool isNumber(const std::string& s) {
    if (s.empty()) return false;
    char* end = nullptr;
    std::strtod(s.c_str(), &end);
    return end && *end == '\0';
}

bool isInt(const std::string& s) {
    if (s.empty()) return false;
    char* end = nullptr;
    std::strtol(s.c_str(), &end, 10);
    return end && *end == '\0';
}

// A screen coordinate: a finite number ("nan" and "inf" read as numbers otherwise).
bool isCoordinate(const std::string& s) {
    return isNumber(s) && std::isfinite(std::strtod(s.c_str(), nullptr));
}

bool isScreenSide(const std::string& s) {
    return isInt(s) && std::strtol(s.c_str(), nullptr, 10) >= 1 && std::strtol(s.c_str(), nullptr, 10) <= 16384;
}

bool isCompareOp(const std::string& s) {
    return s == "==" || s == "!=" || s == "<" || s == "<=" || s == ">" || s == ">=";
}

bool isClassOp(const std::string& s) {
    auto dot = s.find('.');
    return dot != std::string::npos && dot > 0 && dot + 1 < s.size() && s.find('.', dot + 1) == std::string::npos;
}
}  // namespace

bool ScriptParser::splitLine(const std::string& line, ScriptLine& out, std::string& error) {
    std::size_t i = 0;
    while (i < line.size()) {
        char ch = line[i];
        if (ch == ' ' || ch == '\t' || ch == '\r') {
            ++i;
            continue;
        }
        if (ch == '#') break;
        std::string word;
        if (ch == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\') {
                    if (i >= line.size()) break;
                    char e = line[i++];
                    if (e == 'n')
                        word += '\n';
                    else if (e == '"' || e == '\\')
                        word += e;
                    else {
                        error = std::string("unknown escape \\") + e;
                        return false;
                    }
                    continue;
                }
                word += c;
            }
            if (!closed) {
                error = "unterminated quote";
                return false;
            }
            out.words.push_back(word);
            out.quoted.push_back(true);
            continue;
        }
        // A '#' inside a word is part of it ("ui#1.score"); only one that starts a word opens a comment.
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '"')
            word += line[i++];
        out.words.push_back(word);
        out.quoted.push_back(false);
    }
    return true;
}

bool ScriptParser::checkShape(const ScriptLine& l, std::string& error) {
    const auto& w = l.words;
    const std::string& cmd = w[0];
    const std::size_t n = w.size() - 1;
    auto need = [&](bool ok, const char* usage) {
        if (!ok) error = std::string("usage: ") + usage;
        return ok;
    };
    if (cmd == "start") return need(n <= 1, "start [SCENE]");
    if (cmd == "wait") return need(n == 1 && isNumber(w[1]) && std::strtod(w[1].c_str(), nullptr) >= 0, "wait SECONDS");
    if (cmd == "frames") return need(n == 1 && isInt(w[1]) && std::strtol(w[1].c_str(), nullptr, 10) >= 0, "frames N");
    if (cmd == "store") {
        if (n >= 1 && w[1] == "set") return need(n == 3, "store set KEY VALUE");
        if (n >= 1 && w[1] == "del") return need(n == 2, "store del KEY");
        return need(n == 1 && w[1] == "clear", "store set KEY VALUE | store del KEY | store clear");
    }
    if (cmd == "platform") {
        static const char* fields[] = {"kind", "os", "memory", "dpi", "version", "appid", "internet"};
        bool known = false;
        for (const char* f : fields) known = known || (n >= 1 && w[1] == f);
        return need(n == 2 && known, "platform kind|os|memory|dpi|version|appid|internet VALUE");
    }
    if (cmd == "set") return need(n == 2, "set PATH VALUE");
    if (cmd == "call" || cmd == "click")
        return need((n == 1 || (n == 2 && isInt(w[2]))) && isClassOp(w[1]),
                    cmd == "call" ? "call CLASS.OP [INT]" : "click CLASS.OP [INT]");
    if (cmd == "press" || cmd == "release")
        return need(n == 1 && isClassOp(w[1]), cmd == "press" ? "press CLASS.OP" : "release CLASS.OP");
    if (cmd == "key") return need(n == 1, "key CODE");
    if (cmd == "keyup") return need(n == 1, "keyup CODE");
    if (cmd == "tap") return need(n == 2 && isCoordinate(w[1]) && isCoordinate(w[2]), "tap X Y");
    if (cmd == "pointer")
        return need(
            n == 3 && (w[1] == "down" || w[1] == "up" || w[1] == "move") && isCoordinate(w[2]) && isCoordinate(w[3]),
            "pointer down|up|move X Y");
    if (cmd == "screen")
        return need(n == 2 && isScreenSide(w[1]) && isScreenSide(w[2]), "screen WIDTH HEIGHT (1 to 16384)");
    if (cmd == "screenshot") return need(n == 1, "screenshot FILE");
    if (cmd == "mark") return need(n == 0, "mark");
    if (cmd == "print") return need(n == 1, "print PATH");
    if (cmd == "expect") {
        if (n == 0) return need(false, "expect ...");
        const std::string& what = l.quoted[1] ? std::string() : w[1];
        if (what == "scene") return need(n == 2, "expect scene NAME");
        if (what == "timescale") return need(n == 2 && isNumber(w[2]), "expect timescale VALUE");
        if (what == "store") return need(n == 3, "expect store KEY VALUE|absent");
        if (what == "clickable")
            return need(
                isClassOp(n >= 2 ? w[2] : "") && ((n == 3 && (w[3] == "true" || w[3] == "false")) ||
                                                  (n == 4 && isInt(w[3]) && (w[4] == "true" || w[4] == "false"))),
                "expect clickable CLASS.OP [INT] true|false");
        if (what == "instances") return need(n == 4 && isCompareOp(w[3]) && isInt(w[4]), "expect instances CLASS OP N");
        if (what == "log" || what == "nolog")
            return need(n == 2, what == "log" ? "expect log \"TEXT\"" : "expect nolog \"TEXT\"");
        if (what == "logcount") return need(n == 3 && isInt(w[3]), "expect logcount \"TEXT\" N");
        return need(n == 3 && isCompareOp(w[2]), "expect PATH OP VALUE");
    }
    error = "unknown command '" + cmd + "'";
    return false;
}

bool ScriptParser::parse(const std::string& text, const std::string& fileName, std::vector<ScriptLine>& out,
                         std::string& error) {
    std::size_t start = 0;
    int number = 0;
    while (start <= text.size()) {
        std::size_t nl = text.find('\n', start);
        std::string line = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        ++number;
        ScriptLine sl;
        sl.number = number;
        std::string why;
        if (!splitLine(line, sl, why) || (!sl.words.empty() && !checkShape(sl, why))) {
            error = fileName + ":" + std::to_string(number) + ": " + why;
            return false;
        }
        if (!sl.words.empty()) out.push_back(std::move(sl));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return true;
}

}  // namespace pr
