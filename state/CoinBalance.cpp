// The balance key's one reader and writer.
#include "state/CoinBalance.h"

#include "engine/SettingsStore.h"

namespace pr {

int CoinBalance::read(const SettingsStore& store) {
    return store.getInt(kKey, 0);
}

void CoinBalance::add(SettingsStore& store, int amount) {
    store.setInt(kKey, read(store) + amount);
}

}  // namespace pr
