// The first-strike key's one reader and writer.
#include "state/FirstStrike.h"

#include "engine/SettingsStore.h"
#include "state/BestScore.h"

namespace pr {

bool FirstStrike::made(const SettingsStore& store) {
    return store.getInt(kKey, 0) == 1 || BestScore::read(store) > 0;
}

void FirstStrike::mark(SettingsStore& store) {
    if (store.getInt(kKey, 0) != 1) store.setInt(kKey, 1);
}

}  // namespace pr
