// What this build plays on: its window, its sound device and its network.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/net/WebService.h"
#include "engine/window/Window.h"

namespace pr {

struct Backends {
    static std::unique_ptr<Window> openWindow(const WindowOptions& options, std::string& error);
    static std::unique_ptr<AudioDevice> soundDevice();
    static NetworkFactory network();
};

}  // namespace pr
