// The node build, which runs session scripts and headless sessions: no window, no sound device, no network.
#include "app/Backends.h"

namespace pr {

std::unique_ptr<Window> Backends::openWindow(const WindowOptions& options, std::string& error) {
    (void)options;
    error = "the node build has no window";
    return nullptr;
}

std::unique_ptr<AudioDevice> Backends::soundDevice() {
    return nullptr;
}

// Scripts answer their own requests; going online says in a line that this build has no network.
NetworkFactory Backends::network() {
    return {};
}

}  // namespace pr
