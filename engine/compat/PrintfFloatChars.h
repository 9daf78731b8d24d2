// Floating-point to_chars and from_chars built on snprintf and strtod, for a libc++ that has only the integer ones.
// The text is the same as std::to_chars writes: shortest round-trip digits, fixed or scientific as it chooses.
#pragma once

#include <charconv>

namespace pr::compat {

class PrintfFloatChars {
public:
    // The shortest text that reads back as V, in the shorter of fixed and scientific form (fixed on a tie).
    static std::to_chars_result toChars(char* first, char* last, float v);
    static std::to_chars_result toChars(char* first, char* last, double v);
    // The shortest text in FORMAT, which is fixed or scientific; a whole value in fixed form prints exactly.
    static std::to_chars_result toChars(char* first, char* last, float v, std::chars_format format);
    static std::to_chars_result toChars(char* first, char* last, double v, std::chars_format format);
    // Reads [-]digits[.digits] (and [e[+-]digits] unless FORMAT is fixed); a result beyond the type's range is
    // result_out_of_range and leaves OUT as it was. No "inf" or "nan": the game never writes them as numbers.
    static std::from_chars_result fromChars(const char* first, const char* last, float& out,
                                            std::chars_format format = std::chars_format::general);
    static std::from_chars_result fromChars(const char* first, const char* last, double& out,
                                            std::chars_format format = std::chars_format::general);
};

}  // namespace pr::compat
