// Digits come from printf's exactly rounded "%.Ne", searched from one digit up, and are checked by reading them back
// with strtod or strtof (the game never changes the C locale, so the point is always '.').
#include "engine/compat/PrintfFloatChars.h"

#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace pr::compat {

namespace {

// A positive value as DIGITS (no point, no leading zero) times ten to the power of EXPONENT, the first digit's place.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

template <class T>
T readBack(const char* text) {
    if constexpr (std::is_same_v<T, float>)
        return std::strtof(text, nullptr);
    else
        return std::strtod(text, nullptr);
}

// Writes digits M (COUNT of them) times ten to the power of EXPONENT in "%e" form.
std::string scientificText(std::uint64_t m, int count, int exponent) {
    std::string d = std::to_string(m);
    if (static_cast<int>(d.size()) != count) return "";
    return d + "e" + std::to_string(exponent - count + 1);
}

// The fewest digits that read back as V (positive, finite); of two such, the nearer, as printf rounds.
template <class T>
Decimal shortest(T v) {
    char buf[64];
    for (int p = 0; p < std::numeric_limits<T>::max_digits10; ++p) {
        std::snprintf(buf, sizeof buf, "%.*e", p, static_cast<double>(v));
        std::uint64_t m = 0;
        for (const char* c = buf; *c != 'e'; ++c)
            if (*c != '.') m = m * 10 + static_cast<std::uint64_t>(*c - '0');
        const int exponent = std::atoi(std::strchr(buf, 'e') + 1);
        const T back = readBack<T>(buf);
        if (back == v) return {std::to_string(m), exponent};
        // Where the values a float rounds from are lopsided (at a power of two), the neighbour on the other side
        // of V may read back when the nearer one does not.
        const std::uint64_t other = back > v ? m - 1 : m + 1;
        std::string text = scientificText(other, p + 1, exponent);
        if (!text.empty() && readBack<T>(text.c_str()) == v) return {std::to_string(other), exponent};
    }
    assert(false && "max_digits10 digits always read back");
    return {};
}

std::string scientificForm(const Decimal& d) {
    std::string s(1, d.digits[0]);
    if (d.digits.size() > 1) s += "." + d.digits.substr(1);
    char exp[16];
    std::snprintf(exp, sizeof exp, "e%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
    return s + exp;
}

std::string fixedForm(const Decimal& d) {
    const int n = static_cast<int>(d.digits.size());
    if (d.exponent < 0) return "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    if (d.exponent >= n - 1) return d.digits + std::string(static_cast<std::size_t>(d.exponent - n + 1), '0');
    const auto whole = static_cast<std::size_t>(d.exponent + 1);
    return d.digits.substr(0, whole) + "." + d.digits.substr(whole);
}

template <class T>
std::string textOf(T v, bool plain, std::chars_format format) {
    assert((plain || format == std::chars_format::fixed || format == std::chars_format::scientific) &&
           "only fixed and scientific forms are written");
    std::string sign = std::signbit(v) ? "-" : "";
    v = std::fabs(v);
    if (std::isnan(v)) return sign + "nan";
    if (std::isinf(v)) return sign + "inf";
    if (v == 0) return sign + (!plain && format == std::chars_format::scientific ? "0e+00" : "0");
    const Decimal d = shortest(v);
    const std::string sci = scientificForm(d);
    if (!plain && format == std::chars_format::scientific) return sign + sci;
    std::string fixed = fixedForm(d);
    if (plain && fixed.size() > sci.size()) return sign + sci;
    // A whole value is written with its exact digits, not the shortest ones padded with zeros.
    if (v == std::trunc(v)) {
        char buf[400];
        std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(v));
        fixed = buf;
    }
    return sign + fixed;
}

std::to_chars_result copyOut(char* first, char* last, const std::string& text) {
    if (last - first < static_cast<std::ptrdiff_t>(text.size())) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

template <class T>
std::from_chars_result parse(const char* first, const char* last, T& out, std::chars_format format) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    bool nonZero = false;
    int digits = 0;
    auto digitRun = [&] {
        for (; p != last && *p >= '0' && *p <= '9'; ++p, ++digits) nonZero = nonZero || *p != '0';
    };
    digitRun();
    if (p != last && *p == '.') {
        ++p;
        digitRun();
    }
    if (digits == 0) return {first, std::errc::invalid_argument};
    if (format != std::chars_format::fixed && p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) ++q;
        const char* expDigits = q;
        while (q != last && *q >= '0' && *q <= '9') ++q;
        if (q != expDigits) p = q;
    }
    const std::string text(first, p);
    const T value = readBack<T>(text.c_str());
    if (std::isinf(value) || (value == 0 && nonZero)) return {p, std::errc::result_out_of_range};
    out = value;
    return {p, std::errc()};
}

}  // namespace

std::to_chars_result PrintfFloatChars::toChars(char* first, char* last, float v) {
    return copyOut(first, last, textOf(v, true, std::chars_format::general));
}

std::to_chars_result PrintfFloatChars::toChars(char* first, char* last, double v) {
    return copyOut(first, last, textOf(v, true, std::chars_format::general));
}

std::to_chars_result PrintfFloatChars::toChars(char* first, char* last, float v, std::chars_format format) {
    return copyOut(first, last, textOf(v, false, format));
}

std::to_chars_result PrintfFloatChars::toChars(char* first, char* last, double v, std::chars_format format) {
    return copyOut(first, last, textOf(v, false, format));
}

std::from_chars_result PrintfFloatChars::fromChars(const char* first, const char* last, float& out,
                                                   std::chars_format format) {
    return parse(first, last, out, format);
}

std::from_chars_result PrintfFloatChars::fromChars(const char* first, const char* last, double& out,
                                                   std::chars_format format) {
    return parse(first, last, out, format);
}

}  // namespace pr::compat
