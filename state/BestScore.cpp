// The best-score key's one reader and writer.
#include "state/BestScore.h"

#include "engine/SettingsStore.h"

namespace pr {

bool BestScore::known(const SettingsStore& store) {
    return store.has(kKey);
}

int BestScore::read(const SettingsStore& store) {
    return store.getInt(kKey, 0);
}

// A first run scoring 0 stores 0 but returns false: the key now exists, yet no record was set.
// With 7 stored, 7 returns false and 8 is stored.
bool BestScore::raise(SettingsStore& store, int score) {
    const bool first = !known(store);
    const int best = read(store);
    if (!first && score <= best) return false;
    store.setInt(kKey, score);
    return score > best;
}

}  // namespace pr
