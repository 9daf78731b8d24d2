// The balance key's one reader and writer.
#include "state/CoinBalance.h"

#include <cassert>

#include "engine/SettingsStore.h"
#include "state/SaturatedSum.h"

namespace pr {

int CoinBalance::read(const SettingsStore& store) {
    return store.getInt(kKey, 0);
}

void CoinBalance::add(SettingsStore& store, int amount) {
    assert(amount >= 0 && "coins are only ever earned; nothing takes them away");
    // Where asserts are compiled out, this still keeps a negative amount from lowering the
    // balance. An amount of 0 skips the write.
    if (amount <= 0) return;
    store.setInt(kKey, SaturatedSum::of(read(store), amount));
}

}  // namespace pr
