// In the browser the data folder is a memory copy of IndexedDB (web/pre.js mounts it): a durable write is only
// durable once FS.syncfs has copied it out. One copy runs at a time; writes meanwhile ask for one more after it.
#include "engine/os/StoreSync.h"

#include <emscripten/emscripten.h>

#include "engine/Log.h"

extern "C" {
// The page calls it the first time a copy to IndexedDB fails.
EMSCRIPTEN_KEEPALIVE void prStoreSyncFailed() {
    pr::Log::line("Saved progress could not be copied to the browser's storage: it may be lost when the page closes");
}
}

// clang-format off
EM_JS(void, prStoreSync, (), {
    if (!Module.prPersistent || typeof FS === 'undefined') return;
    const s = Module.prSync || (Module.prSync = {busy: false, again: false, failed: false});
    if (s.busy) {
        s.again = true;
        return;
    }
    const run = function() {
        s.busy = true;
        FS.syncfs(false, function(err) {
            s.busy = false;
            if (err && !s.failed) {
                s.failed = true;
                console.warn('IndexedDB sync failed: ' + err);
                Module['_prStoreSyncFailed']();
            }
            if (s.again) {
                s.again = false;
                run();
            }
        });
    };
    run();
});
// clang-format on

namespace pr {

void StoreSync::afterWrite() {
    prStoreSync();
}

}  // namespace pr
