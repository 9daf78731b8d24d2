// Hex, exponents, signs and spaces are refused before the conversion ever sees the text.
#include "app/PlainDecimal.h"

#include <charconv>

#include "engine/compat/FloatChars.h"

namespace pr {

bool PlainDecimal::whole(const std::string& text, std::uint64_t& out) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // With digits alone left, only overflow can fail: 18446744073709551616, one above the largest
    // 64-bit value, gives result_out_of_range and leaves out as it was.
    return ec == std::errc() && ptr == end;
}

bool PlainDecimal::number(const std::string& text, double& out) {
    int digits = 0, points = 0;
    for (char c : text) {
        if (c == '.')
            ++points;
        else if (c >= '0' && c <= '9')
            ++digits;
        else
            return false;
    }
    // Needing a digit turns away empty text and a lone ".", while "5." and ".5" pass with one
    // digit and one point; "1.2.3" fails on its two points.
    if (digits == 0 || points > 1) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = compat::fromChars(text.data(), end, out, std::chars_format::fixed);
    return ec == std::errc() && ptr == end;
}

}  // namespace pr
