// Number comparisons allow for float rounding; everything else compares exactly.
#include "engine/script/ScriptValue.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace pr {

namespace {
// Turns script words into typed values and compares them. parseLike takes the type from a sample
// value, so the same word can become a number, a flag or a text, and it explains a mismatch
// through why. compare then works on two values, with kTolerance as the widest gap, per number or
// per component, that still counts as equal.
constexpr double kTolerance = 1e-4;

// The whole word has to be used up: strtod stops at the x in "1x", which leaves end short of the
// terminator. Words such as nan and inf parse but fail the finite check.
bool readNumber(const std::string& w, double& out) {
    if (w.empty()) return false;
    char* end = nullptr;
    out = std::strtod(w.c_str(), &end);
    return *end == '\0' && std::isfinite(out);
}

bool readNumbers(const std::string& w, std::vector<double>& out) {
    std::size_t start = 0;
    // The bound includes the size, so a trailing comma yields one more, empty piece: "1,2," reads
    // 1 and 2, then fails on the empty word instead of passing as two numbers.
    while (start <= w.size()) {
        std::size_t comma = w.find(',', start);
        double d;
        if (!readNumber(w.substr(start, comma == std::string::npos ? std::string::npos : comma - start), d))
            return false;
        out.push_back(d);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return true;
}
}  // namespace

bool ScriptValue::parseLike(const Value& like, const std::string& word, bool quoted, Value& out, std::string& why) {
    // Tested before the type, so a bare none is accepted whatever the sample holds; in quotes it
    // goes on as an ordinary word.
    if (!quoted && word == "none") {
        out = Value();
        return true;
    }
    if (like.as<double>()) {
        double d;
        if (!readNumber(word, d)) return why = "'" + word + "' is not a number", false;
        out = d;
        return true;
    }
    if (like.as<bool>()) {
        if (word != "true" && word != "false") return why = "expected true or false, not '" + word + "'", false;
        out = word == "true";
        return true;
    }
    if (like.as<std::string>()) {
        out = word;
        return true;
    }
    std::vector<double> n;
    if (like.as<Vec3>()) {
        if (!readNumbers(word, n) || n.size() != 3) return why = "expected x,y,z", false;
        out = Vec3{float(n[0]), float(n[1]), float(n[2])};
        return true;
    }
    if (like.as<Color>()) {
        if (!readNumbers(word, n) || n.size() < 3 || n.size() > 4) return why = "expected r,g,b or r,g,b,a", false;
        out = Color{float(n[0]), float(n[1]), float(n[2]), n.size() == 4 ? float(n[3]) : 1.0f};
        return true;
    }
    return why = "only none can be written or compared here", false;
}

bool ScriptValue::compare(const Value& a, const std::string& op, const Value& b, std::string& why) {
    const double* x = a.as<double>();
    const double* y = b.as<double>();
    if (x && y) {
        // Equality is worked out first so that the orderings agree with it: 1.00005 against 1
        // counts as equal, hence <= and >= hold while < and > do not.
        bool eq = std::fabs(*x - *y) <= kTolerance;
        if (op == "==") return eq;
        if (op == "!=") return !eq;
        if (op == "<") return *x < *y && !eq;
        if (op == "<=") return *x < *y || eq;
        if (op == ">") return *x > *y && !eq;
        if (op == ">=") return *x > *y || eq;
    }
    if (op != "==" && op != "!=") return why = "'" + op + "' compares numbers only", false;
    bool eq;
    if (const Vec3* p = a.as<Vec3>(); p && b.as<Vec3>()) {
        Vec3 d = *p - *b.as<Vec3>();
        eq = std::fabs(d.x) <= kTolerance && std::fabs(d.y) <= kTolerance && std::fabs(d.z) <= kTolerance;
    } else if (const Color* c = a.as<Color>(); c && b.as<Color>()) {
        const Color& e = *b.as<Color>();
        eq = std::fabs(c->r - e.r) <= kTolerance && std::fabs(c->g - e.g) <= kTolerance &&
             std::fabs(c->b - e.b) <= kTolerance && std::fabs(c->a - e.a) <= kTolerance;
    } else {
        eq = a.v == b.v;
    }
    return op == "==" ? eq : !eq;
}

}  // namespace pr
