// The ad choices' one reader and writer.
#include "state/StoredChoice.h"

#include "engine/SettingsStore.h"

namespace pr {

bool StoredChoice::yes(const SettingsStore& store, const char* key) {
    return store.getInt(key, 1) == 1;
}

void StoredChoice::clear(SettingsStore& store, const char* key) {
    store.setInt(key, 0);
    // A failed write is logged by the store, which keeps the value and retries on its own.
    store.flush();
}

}  // namespace pr
