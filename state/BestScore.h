// The stored best score ("best"): raised at the end of a run; its absence marks a player's first run.
#pragma once

namespace pr {

class SettingsStore;

class BestScore {
public:
    static constexpr const char* kKey = "best";

    // False until a first run has ended.
    static bool known(const SettingsStore& store);
    // The stored best, 0 when absent.
    static int read(const SettingsStore& store);
    // Ends a run with SCORE: stores it when there is no best yet or it beats the best; true for a new best above 0.
    static bool raise(SettingsStore& store, int score);
};

}  // namespace pr
