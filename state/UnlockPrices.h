// The pendulums the coin balance opens: their names and prices, read by the menu and the fail panel alike.
#pragma once

namespace pr {

class UnlockPrices {
public:
    static constexpr int kCount = 4;
    // Coins needed for pendulum 0..3 (the first is free).
    static constexpr int kPrices[kCount] = {0, 2000, 3000, 4000};
    static constexpr const char* kNames[kCount] = {"Wrecking ball", "Axe", "Hammer", "Mace"};

    // The cheapest pendulum BALANCE does not open yet, or -1 when every one is open.
    static int nextLocked(int balance);
};

}  // namespace pr
