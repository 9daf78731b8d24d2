// Word checks for shape checks; they read a word whole, so "1x" is no number.
#include "engine/script/ScriptWords.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace pr {

bool ScriptWords::isNumber(const std::string& s) {
    if (s.empty()) return false;
    char* end = nullptr;
    std::strtod(s.c_str(), &end);
    return end && *end == '\0';
}

bool ScriptWords::isInt(const std::string& s) {
    // from_chars takes no '+' and no spaces, and refuses what an int cannot hold.
    int v = 0;
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, v);
    return !s.empty() && ec == std::errc() && ptr == end;
}

bool ScriptWords::isCount(const std::string& s, long most) {
    return isInt(s) && s[0] != '-' && integer(s) <= most;
}

bool ScriptWords::isFinite(const std::string& s) {
    return isNumber(s) && std::isfinite(number(s));
}

bool ScriptWords::isScreenSide(const std::string& s) {
    return isInt(s) && integer(s) >= 1 && integer(s) <= 16384;
}

bool ScriptWords::isCompareOp(const std::string& s) {
    return s == "==" || s == "!=" || s == "<" || s == "<=" || s == ">" || s == ">=";
}

bool ScriptWords::isClassOp(const std::string& s) {
    auto dot = s.find('.');
    return dot != std::string::npos && dot > 0 && dot + 1 < s.size() && s.find('.', dot + 1) == std::string::npos;
}

double ScriptWords::number(const std::string& s) {
    return std::strtod(s.c_str(), nullptr);
}

long ScriptWords::integer(const std::string& s) {
    return std::strtol(s.c_str(), nullptr, 10);
}

}  // namespace pr
