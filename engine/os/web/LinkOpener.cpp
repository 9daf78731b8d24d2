// In the browser a link opens in a new tab that knows nothing of the game's page (noopener).
#include "engine/os/LinkOpener.h"

#include <emscripten/emscripten.h>

#include "engine/Log.h"

// 1 when the address was handed to the browser; only web addresses are.
// clang-format off
EM_JS(int, prOpenLink, (const char* address), {
    const url = UTF8ToString(address);
    if (typeof window === 'undefined' || !/^https?:/i.test(url)) return 0;
    window.open(url, '_blank', 'noopener,noreferrer');
    return 1;
});
// clang-format on

namespace pr {

bool LinkOpener::open(const std::string& url) {
    if (prOpenLink(url.c_str()) != 0) return true;
    Log::line("Cannot open URL: there is no browser page to open it from");
    return false;
}

}  // namespace pr
