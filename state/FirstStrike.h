// The stored first strike ("firstStrike"): 1 once the player has scored by a strike; until then the help comes back.
#pragma once

namespace pr {

class SettingsStore;

class FirstStrike {
public:
    static constexpr const char* kKey = "firstStrike";

    // True once a strike has scored: the key is 1, or a best above 0 (kept from before the key) proves one.
    static bool made(const SettingsStore& store);
    // Writes 1 unless it is already there.
    static void mark(SettingsStore& store);
};

}  // namespace pr
