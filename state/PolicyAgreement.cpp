// The consent key's one reader and writer.
#include "state/PolicyAgreement.h"

#include "engine/SettingsStore.h"

namespace pr {

bool PolicyAgreement::agreed(const SettingsStore& store) {
    return store.getInt(kKey, 0) == 1;
}

void PolicyAgreement::agree(SettingsStore& store) {
    if (!agreed(store)) store.setInt(kKey, 1);
}

}  // namespace pr
