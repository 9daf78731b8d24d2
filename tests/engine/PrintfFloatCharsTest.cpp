// The web build's printf-based float conversions write and read exactly what the standard library's do.
#include "engine/compat/PrintfFloatChars.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace pr {
namespace {

using compat::PrintfFloatChars;

// Passes its arguments straight on, so a lone value gives the shortest form and a value with a
// format gives that form.
template <class... Args>
std::string stdText(Args... args) {
    // Roomy enough for the longest text here: a tiny double in fixed form needs over 300 zeros
    // after the point before its digits.
    char buf[512];
    auto res = std::to_chars(buf, buf + sizeof buf, args...);
    // to_chars writes no terminating zero, so the string must be cut at the returned end.
    return std::string(buf, res.ptr);
}

template <class... Args>
std::string printfText(Args... args) {
    char buf[512];
    auto res = PrintfFloatChars::toChars(buf, buf + sizeof buf, args...);
    EXPECT_EQ(res.ec, std::errc());
    return std::string(buf, res.ptr);
}

// Values where the shortest digits are hard to find: powers of two and ten and their neighbours, the ends of the
// range, subnormals, and numbers a game writes.
template <class T>
std::vector<T> awkwardValues() {
    using L = std::numeric_limits<T>;
    std::vector<T> v = {T(0), T(0.1), T(0.5), T(1) / 3, T(2) / 3, T(1e-5), T(1e15), T(123456789), T(9.5), T(60)};
    for (T x : {L::max(), L::min(), L::denorm_min(), L::epsilon(), T(0.016666668), T(1234.5678)}) v.push_back(x);
    // For float the exponent runs from -125 - 24 = -149, the smallest subnormal, up to 128, where
    // the power overflows to infinity. The text for infinity is therefore compared as well.
    for (int e = L::min_exponent - L::digits; e <= L::max_exponent; e += 1) v.push_back(std::ldexp(T(1), e));
    // The power is computed in long double and then narrowed to T.
    for (int e = L::min_exponent10; e <= L::max_exponent10; ++e) v.push_back(static_cast<T>(std::pow(10.0L, e)));
    // The size is taken before the loop, which appends to the same vector; testing against the
    // growing size would never end. Indices are used because an append may move the elements.
    const std::size_t n = v.size();
    for (std::size_t i = 0; i < n; ++i) {
        v.push_back(std::nextafter(v[i], L::infinity()));
        v.push_back(std::nextafter(v[i], T(0)));
    }
    // Negating zero gives minus zero, so its sign is compared too.
    for (std::size_t i = 0, all = v.size(); i < all; ++i) v.push_back(-v[i]);
    return v;
}

// Finite values drawn from every bit pattern, the same each run.
template <class T, class Bits>
std::vector<T> randomValues(int count) {
    std::mt19937_64 random(20);
    std::vector<T> v;
    while (static_cast<int>(v.size()) < count) {
        // For float, only the low 32 bits of each 64-bit draw are kept.
        const T x = std::bit_cast<T>(static_cast<Bits>(random()));
        // Infinities and NaNs are dropped and do not count, so the loop draws again until COUNT
        // finite values are found.
        if (std::isfinite(x)) v.push_back(x);
    }
    return v;
}

template <class T>
void expectSameText(const std::vector<T>& values) {
    for (T x : values) {
        // An ASSERT leaves this function at the first mismatch, which keeps one fault from
        // printing thousands of lines. The value is shown in hexfloat because that form is exact.
        ASSERT_EQ(printfText(x), stdText(x)) << "shortest form of " << std::hexfloat << x;
        ASSERT_EQ(printfText(x, std::chars_format::fixed), stdText(x, std::chars_format::fixed))
            << "fixed form of " << std::hexfloat << x;
        ASSERT_EQ(printfText(x, std::chars_format::scientific), stdText(x, std::chars_format::scientific))
            << "scientific form of " << std::hexfloat << x;
    }
}

TEST(PrintfFloatChars, FloatTextMatchesTheStandardLibrary) {
    expectSameText(awkwardValues<float>());
    expectSameText(randomValues<float, std::uint32_t>(20000));
}

TEST(PrintfFloatChars, DoubleTextMatchesTheStandardLibrary) {
    expectSameText(awkwardValues<double>());
    expectSameText(randomValues<double, std::uint64_t>(20000));
}

TEST(PrintfFloatChars, TooSmallABufferIsRefused) {
    char buf[3];
    // The shortest text, "0.125", takes five characters and the buffer holds three.
    EXPECT_EQ(PrintfFloatChars::toChars(buf, buf + sizeof buf, 0.125f).ec, std::errc::value_too_large);
}

// Reads TEXT both ways in FORMAT: the same value, the same stop and the same error, and OUT untouched on an error.
template <class T>
void expectSameReading(const std::string& text, std::chars_format format) {
    // Both start from the same odd value, so a reader that writes its output in spite of an error
    // shows up in the comparison of bits below.
    T mine = T(-7), theirs = T(-7);
    const char* end = text.data() + text.size();
    auto a = PrintfFloatChars::fromChars(text.data(), end, mine, format);
    auto b = std::from_chars(text.data(), end, theirs, format);
    EXPECT_EQ(a.ec, b.ec) << text;
    EXPECT_EQ(a.ptr - text.data(), b.ptr - text.data()) << text;
    using Bits = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
    // Comparing bits instead of values tells minus zero from zero.
    EXPECT_EQ(std::bit_cast<Bits>(mine), std::bit_cast<Bits>(theirs)) << text;
}

TEST(PrintfFloatChars, ReadingMatchesTheStandardLibrary) {
    // Some texts are read only in part: "1e" stops after the 1, and "0x10" gives 0 and stops at
    // the x. Others, such as "+1" and " 1", are refused. "1e39" is too large for float but fits a
    // double, while "1e400" fits neither.
    std::vector<std::string> texts = {"0",      "-0",   "0.0",   "12.5",   "00012.50", "5.",    ".5",
                                      "-.5",    ".",    "-",     "",       "+1",       " 1",    "1e5",
                                      "1E5",    "1e",   "1e+",   "1e-3x",  "2.5e-3",   "0x10",  "3.4028235e+38",
                                      "3.5e38", "1e39", "1e-46", "1e-310", "1e-400",   "1e400", "7.0e-45"};
    texts.push_back("0.1000000000000000055511151231257827");
    texts.push_back(std::string(400, '9'));
    texts.push_back("1." + std::string(400, '0') + "1");
    // About 1e-401 spelled without an exponent, so the fixed format meets a value too small for
    // either type as well.
    texts.push_back("0." + std::string(400, '0') + "1");
    for (const auto& text : texts) {
        for (auto format : {std::chars_format::general, std::chars_format::fixed}) {
            expectSameReading<float>(text, format);
            expectSameReading<double>(text, format);
        }
    }
}

}  // namespace
}  // namespace pr
