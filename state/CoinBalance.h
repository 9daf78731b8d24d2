// The stored coin balance ("balance"): what every strike adds to and the menu reads; nothing spends it.
#pragma once

namespace pr {

class SettingsStore;

class CoinBalance {
public:
    static constexpr const char* kKey = "balance";

    // The stored balance, 0 when absent.
    static int read(const SettingsStore& store);
    // Adds AMOUNT (0 or more) to the balance as read and writes the sum back, stopping at the largest int; the
    // store's own flush saves it.
    static void add(SettingsStore& store, int amount);
};

}  // namespace pr
