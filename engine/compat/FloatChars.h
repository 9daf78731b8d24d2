// Floating-point to_chars and from_chars for every build: emscripten's libc++ 14 has only the integer ones.
#pragma once

#include <charconv>

#include "engine/compat/PrintfFloatChars.h"

namespace pr::compat {

// toChars(first, last, float or double [, format]), as std::to_chars.
template <class... Args>
std::to_chars_result toChars(char* first, char* last, Args... args) {
#ifdef __EMSCRIPTEN__
    return PrintfFloatChars::toChars(first, last, args...);
#else
    return std::to_chars(first, last, args...);
#endif
}

// fromChars(first, last, float& or double& [, format]), as std::from_chars.
template <class T, class... Format>
std::from_chars_result fromChars(const char* first, const char* last, T& out, Format... format) {
#ifdef __EMSCRIPTEN__
    return PrintfFloatChars::fromChars(first, last, out, format...);
#else
    return std::from_chars(first, last, out, format...);
#endif
}

}  // namespace pr::compat
