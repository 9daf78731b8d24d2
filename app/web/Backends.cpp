// The browser build plays on the page's canvas, Web Audio and the browser's fetch.
#include "app/Backends.h"

#include "engine/html/FetchTransport.h"
#include "engine/html/HtmlAudioDevice.h"
#include "engine/html/HtmlWindow.h"

namespace pr {

std::unique_ptr<Window> Backends::openWindow(const WindowOptions& options, std::string& error) {
    return HtmlWindow::create(options, error);
}

std::unique_ptr<AudioDevice> Backends::soundDevice() {
    return std::make_unique<HtmlAudioDevice>();
}

NetworkFactory Backends::network() {
    return
        [](MainThreadQueue& queue) -> std::unique_ptr<WebTransport> { return std::make_unique<FetchTransport>(queue); };
}

}  // namespace pr
