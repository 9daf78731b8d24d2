// One survivor per process: copies brought back by reloading its scene destroy themselves.
#include "extras/KeepAcrossScenes.h"

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace pr {

bool& KeepAcrossScenes::created() {
    return Engine::get().slot<Flag>().created;
}

PR_REGISTER(KeepAcrossScenes) {
    c.staticField("created", &KeepAcrossScenes::created);
}

void KeepAcrossScenes::onCreate() {
    debugLog("Dont destroy : ", object().name);
    if (created()) {
        Engine::get().destroy(&object());
        return;
    }
    Engine::get().keepAcrossScenes(&object());
    created() = true;
}

}  // namespace pr
