// The desktop build: an SDL window with OpenGL, SDL's sound and libcurl.
#include "app/Backends.h"

#include "engine/net/curl/CurlTransport.h"
#include "engine/window/SdlAudioDevice.h"
#include "engine/window/SdlWindow.h"

#if defined(__linux__) && __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace pr {

namespace {
// A window's large buffers (pixels, sprites, textures the driver copies) come and go with each screen: mapped on
// their own they are given back when freed, and the painter and sound threads share a few arenas instead of each
// keeping its own. Only glibc has these options.
void giveBackLargeBuffers() {
#if defined(__GLIBC__) && defined(M_MMAP_THRESHOLD) && defined(M_ARENA_MAX)
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    mallopt(M_ARENA_MAX, 2);
#endif
}
}  // namespace

std::unique_ptr<Window> Backends::openWindow(const WindowOptions& options, std::string& error) {
    giveBackLargeBuffers();
    return SdlWindow::create(options, error);
}

std::unique_ptr<AudioDevice> Backends::soundDevice() {
    return std::make_unique<SdlAudioDevice>();
}

NetworkFactory Backends::network() {
    return CurlTransport::factory();
}

}  // namespace pr
