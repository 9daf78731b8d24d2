// The debug log: one plain line per message, to stderr, to an optional file and to memory for tests.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace pr {

// Shortest decimal text that reads back as the same float: "1.25", "420", "-0.5", "0.1".
std::string fmtNum(double v);
// Flags are written the way the game's log lines expect them.
inline std::string fmtBool(bool b) {
    return b ? "True" : "False";
}

class Log {
public:
    // Writes one line; safe from any thread.
    static void line(std::string_view text);
    // Appends lines to FILE from now on; false (and one stderr line) when it cannot be opened.
    static bool setFile(const std::string& path);
    static void closeFile();
    static void setEchoStderr(bool on);
    // Memory capture is for scripts and tests; a plain run turns it off so a long session keeps no lines.
    static void setCapture(bool on);
    // Captured lines since start or the last clear.
    static std::size_t capturedCount();
    static std::vector<std::string> capturedSince(std::size_t index);
    static void clearCaptured();
};

namespace detail {
template <class T>
void appendLogPart(std::string& out, const T& part) {
    if constexpr (std::is_same_v<T, bool>) {
        out += fmtBool(part);
    } else if constexpr (std::is_arithmetic_v<T>) {
        out += fmtNum(static_cast<double>(part));
    } else {
        out += std::string_view(part);
    }
}
}  // namespace detail

// Concatenates the parts (texts as they are, numbers shortest, flags True/False) into one log line.
template <class... Parts>
void debugLog(const Parts&... parts) {
    std::string text;
    (detail::appendLogPart(text, parts), ...);
    Log::line(text);
}

}  // namespace pr
