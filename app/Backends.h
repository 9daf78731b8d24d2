// What this build plays on: its window, its sound device and its network (app/native/ or app/web/).
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/net/WebService.h"
#include "engine/window/Window.h"

namespace pr {

struct Backends {
    // Null with ERROR set when no window can be opened.
    static std::unique_ptr<Window> openWindow(const WindowOptions& options, std::string& error);
    // Not yet open; WindowRun opens it.
    static std::unique_ptr<AudioDevice> soundDevice();
    static NetworkFactory network();
};

}  // namespace pr
