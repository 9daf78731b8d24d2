// The player's sound switch, stored as "soundOn" (1 on, 0 off): on when absent, and honoured from each scene's
// first moment.
#pragma once

namespace pr {

class Engine;
class SettingsStore;

class SoundChoice {
public:
    static constexpr const char* kKey = "soundOn";

    // On unless the stored value is 0; a value other than 0 or 1 reads as on, logged once per engine.
    static bool on(const SettingsStore& store);
    // Stores the choice, saves the store at once and mutes or unmutes the engine's sound.
    static void set(Engine& engine, bool on);
    // Mutes or unmutes the engine's sound as the store says.
    static void apply(Engine& engine);
};

}  // namespace pr
