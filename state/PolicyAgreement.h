// The stored privacy-policy consent ("PolicyAgreed"): 1 once the player has continued past the consent screen.
#pragma once

namespace pr {

class SettingsStore;

class PolicyAgreement {
public:
    static constexpr const char* kKey = "PolicyAgreed";

    // Only the value 1 counts as agreed.
    static bool agreed(const SettingsStore& store);
    // Writes 1 unless it is already there.
    static void agree(SettingsStore& store);
};

}  // namespace pr
