// The level record goes through the engine's store on every call, so it follows whichever engine runs.
#include "state/Preferences.h"

#include "engine/Engine.h"

namespace pr {

std::unique_ptr<Preferences> Preferences::_instance;

Preferences& Preferences::Instance() {
    if (!_instance) _instance.reset(new Preferences());
    return *_instance;
}

void Preferences::forgetInstance() {
    _instance.reset();
}

Preferences::Preferences() {
    Load();
}

void Preferences::Level(int v) {
    _level = v;
    Save();
}
void Preferences::LevelUnlock(int v) {
    _levelUnlock = v;
    Save();
}
void Preferences::Score(int v) {
    _score = v;
    Save();
}
void Preferences::RateUs(int v) {
    _rateUs = v;
    Save();
}
void Preferences::SwordSelected(int v) {
    _SwordSelected = v;
    Save();
}
void Preferences::Sword1Unlock(int v) {
    _Sword1Unlock = v;
    Save();
}
void Preferences::Sword2Unlock(int v) {
    _Sword2Unlock = v;
    Save();
}
void Preferences::Control(int v) {
    _control = v;
    Save();
}

void Preferences::Load() {
    SettingsStore& s = Engine::get().store();
    _level = s.getInt("level", 1);
    _levelUnlock = s.getInt("levelUnlock", 1);
    _score = s.getInt("score", 0);
    _rateUs = s.getInt("rateUs", 1);
    _control = s.getInt("control", 1);
    _SwordSelected = s.getInt("swordSelected", 1);
    _Sword1Unlock = s.getInt("sword1Unlock", 0);
    _Sword2Unlock = s.getInt("sword2Unlock", 0);
}

void Preferences::Save() {
    SettingsStore& s = Engine::get().store();
    s.setInt("level", _level);
    s.setInt("levelUnlock", _levelUnlock);
    s.setInt("score", _score);
    s.setInt("rateUs", _rateUs);
    s.setInt("control", _control);
    s.setInt("swordSelected", _SwordSelected);
    s.setInt("sword1Unlock", _Sword1Unlock);
    s.setInt("sword2Unlock", _Sword2Unlock);
    // A failed write is logged by the store, which keeps the values and retries on its own.
    s.flush();
}

void Preferences::Reset() {
    SettingsStore& s = Engine::get().store();
    s.clear();
    s.flush();
    Load();
}

}  // namespace pr
