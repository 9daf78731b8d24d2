// Engine options every benchmark starts from: the game's own content, the log kept off the terminal.
#pragma once

#include "app/AppIdentity.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace pr {

inline EngineOptions benchOptions() {
    Log::setEchoStderr(false);
    EngineOptions o;
    o.assetRoot = PR_ASSET_DIR;
    o.appId = AppIdentity::kAppId;
    o.version = AppIdentity::kVersion;
    return o;
}

}  // namespace pr
