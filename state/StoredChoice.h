// The four stored yes/no ad choices ("ADS_KEY", "RATE_KEY", "CP_Menu", "userConsent"): yes until cleared.
#pragma once

namespace pr {

class SettingsStore;

class StoredChoice {
public:
    static constexpr const char* kAds = "ADS_KEY";
    static constexpr const char* kRateMenu = "RATE_KEY";
    static constexpr const char* kCrossPromoMenu = "CP_Menu";
    static constexpr const char* kUserConsent = "userConsent";

    // Yes exactly when the stored value (1 when absent) is 1; 0, 2 or anything else reads as no.
    static bool yes(const SettingsStore& store, const char* key);
    // Writes 0 and saves the store at once; nothing ever writes 1 back.
    static void clear(SettingsStore& store, const char* key);
};

}  // namespace pr
