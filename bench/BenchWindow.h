// The window a windowed benchmark draws into, or none (and the benchmark skipped) where there is no display.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/AppIdentity.h"
#include "app/Backends.h"
#include "engine/window/Window.h"

namespace pr {

inline std::unique_ptr<Window> openBenchWindow(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run under tests/render/with-display.sh");
        return nullptr;
    }
    std::string error;
    WindowOptions wo;
    wo.title = AppIdentity::kTitle;
    auto w = Backends::openWindow(wo, error);
    if (!w) state.SkipWithError(("no window: " + error).c_str());
    return w;
}

}  // namespace pr
