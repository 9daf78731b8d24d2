// The desktop build: an SDL window with OpenGL, SDL's sound and libcurl.
#include "app/Backends.h"

#include "engine/net/curl/CurlTransport.h"
#include "engine/window/SdlAudioDevice.h"
#include "engine/window/SdlWindow.h"

namespace pr {

std::unique_ptr<Window> Backends::openWindow(const WindowOptions& options, std::string& error) {
    return SdlWindow::create(options, error);
}

std::unique_ptr<AudioDevice> Backends::soundDevice() {
    return std::make_unique<SdlAudioDevice>();
}

NetworkFactory Backends::network() {
    return CurlTransport::factory();
}

}  // namespace pr
