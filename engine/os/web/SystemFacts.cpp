// In the browser: the user agent names the system, navigator.deviceMemory (in GB, rounded by the browser) the memory.
#include "engine/os/SystemFacts.h"

#include <emscripten/emscripten.h>

#include <array>

// clang-format off
EM_JS(int, prUserAgent, (char* out, int size), {
    let text = 'a web page';
    if (typeof navigator !== 'undefined' && navigator.userAgent) text = navigator.userAgent;
    else if (typeof process !== 'undefined' && process.version) text = 'Node.js ' + process.version;
    return stringToUTF8(text, out, size);
});
EM_JS(double, prDeviceMemoryGB, (), {
    const gb = typeof navigator !== 'undefined' ? Number(navigator.deviceMemory) : 0;
    return isFinite(gb) && gb > 0 ? gb : 0;
});
// clang-format on

namespace pr {

namespace {
// A user agent is a line of a few hundred bytes; a longer one is cut.
constexpr int kMaxText = 512;
// The browser reports at most this much, whatever the machine has.
constexpr double kMaxGB = 1024.0;
}  // namespace

std::string SystemFacts::osDescription() {
    std::array<char, kMaxText> text{};
    const int n = prUserAgent(text.data(), kMaxText);
    return std::string(text.data(), static_cast<std::size_t>(n > 0 ? n : 0));
}

int SystemFacts::memoryMB() {
    const double gb = prDeviceMemoryGB();
    return gb > 0 && gb <= kMaxGB ? static_cast<int>(gb * 1024.0) : 0;
}

}  // namespace pr
