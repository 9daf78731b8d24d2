// The debug log: formats numbers and writes each line whole to stderr, an optional file and memory.
#include "engine/Log.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <limits>
#include <mutex>

#include "engine/compat/FloatChars.h"

namespace pr {

namespace {

// Oldest captured lines are dropped past this, so a long session cannot grow memory without bound.
constexpr std::size_t kMaxCaptured = 100000;

struct LogState {
    std::mutex mutex;
    bool echoStderr = true;
    bool capturing = true;
    std::FILE* file = nullptr;
    std::deque<std::string> captured;
    // Index of captured.front() counted since start or the last clear.
    std::size_t firstIndex = 0;
};

// Never destroyed, so threads still logging while the program exits find it intact.
LogState& state() {
    static LogState* s = new LogState;
    return *s;
}

// One write call per line, newline included, so other writers cannot split it.
void writeWhole(std::FILE* out, const std::string& lineWithNewline) {
    std::fwrite(lineWithNewline.data(), 1, lineWithNewline.size(), out);
    std::fflush(out);
}

// Caller holds the mutex.
void capture(LogState& s, std::string text) {
    if (!s.capturing) return;
    s.captured.push_back(std::move(text));
    if (s.captured.size() > kMaxCaptured) {
        s.captured.pop_front();
        ++s.firstIndex;
    }
}

// True when the float nearest V keeps its magnitude: neither overflows nor flushes to zero.
bool fitsFloat(double v) {
    const auto f = static_cast<float>(v);
    return std::fabs(v) <= std::numeric_limits<float>::max() && f != 0.0f;
}

std::string fmtFinite(double v) {
    // Exact integers print as integers, even those a float cannot hold.
    if (v == std::trunc(v) && v >= -9223372036854775808.0 && v < 9223372036854775808.0) {
        return std::to_string(static_cast<std::int64_t>(v));
    }
    char buf[128];
    std::to_chars_result res;
    if (!fitsFloat(v)) {
        res = compat::toChars(buf, buf + sizeof buf, v);
    } else if (std::fabs(v) >= 1e-5 && std::fabs(v) < 1e15) {
        // Plain digits for everyday sizes; "0.0001" reads better than "1e-04".
        res = compat::toChars(buf, buf + sizeof buf, static_cast<float>(v), std::chars_format::fixed);
    } else {
        res = compat::toChars(buf, buf + sizeof buf, static_cast<float>(v));
    }
    return std::string(buf, res.ptr);
}

}  // namespace

std::string fmtNum(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    return fmtFinite(v);
}

void Log::line(std::string_view text) {
    std::string out(text);
    out += '\n';
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.echoStderr) writeWhole(stderr, out);
    if (s.file) writeWhole(s.file, out);
    out.pop_back();
    capture(s, std::move(out));
}

bool Log::setFile(const std::string& path) {
    // "e": the log stays out of the programs the game starts (a browser for a link).
    std::FILE* opened = std::fopen(path.c_str(), "ae");
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (!opened) {
        // Said on stderr even when echo is off: nothing else would show it.
        std::string msg = "Cannot open log file: " + path;
        writeWhole(stderr, msg + '\n');
        capture(s, std::move(msg));
        return false;
    }
    if (s.file) std::fclose(s.file);
    s.file = opened;
    return true;
}

void Log::closeFile() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

void Log::setEchoStderr(bool on) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.echoStderr = on;
}

void Log::setCapture(bool on) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.capturing = on;
}

std::size_t Log::capturedCount() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    return s.firstIndex + s.captured.size();
}

std::vector<std::string> Log::capturedSince(std::size_t index) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    std::size_t skip = index > s.firstIndex ? index - s.firstIndex : 0;
    if (skip >= s.captured.size()) return {};
    return std::vector<std::string>(s.captured.begin() + static_cast<std::ptrdiff_t>(skip), s.captured.end());
}

void Log::clearCaptured() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.captured.clear();
    s.firstIndex = 0;
}

}  // namespace pr
