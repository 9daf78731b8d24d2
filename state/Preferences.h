// The stored level record: next level, unlocked levels and six carried values, one record per process.
#pragma once

#include <memory>

namespace pr {

// Each property is a getter/setter pair of one name: Level() reads, Level(n) writes and saves.
class Preferences {
public:
    // The one record, made and loaded from the store on first use.
    static Preferences& Instance();
    // Drops the record so the next Instance() loads afresh, as a new process would (tests, new engines).
    static void forgetInstance();

    // Callers may change these directly and then call Save().
    int _level = 1;
    int _levelUnlock = 1;
    int _score = 0;
    int _rateUs = 1;
    int _SwordSelected = 1;
    int _Sword1Unlock = 0;
    int _Sword2Unlock = 0;
    int _control = 1;

    int Level() const { return _level; }
    void Level(int v);
    int LevelUnlock() const { return _levelUnlock; }
    void LevelUnlock(int v);
    int Score() const { return _score; }
    void Score(int v);
    int RateUs() const { return _rateUs; }
    void RateUs(int v);
    int SwordSelected() const { return _SwordSelected; }
    void SwordSelected(int v);
    int Sword1Unlock() const { return _Sword1Unlock; }
    void Sword1Unlock(int v);
    int Sword2Unlock() const { return _Sword2Unlock; }
    void Sword2Unlock(int v);
    int Control() const { return _control; }
    void Control(int v);

    // Reads every field from the store, absent keys giving the defaults.
    void Load();
    // Writes all eight keys, then flushes the store to disk.
    void Save();
    // Clears the whole store (not only these keys), flushes, and loads the defaults back.
    void Reset();

private:
    Preferences();
    static std::unique_ptr<Preferences> _instance;
};

}  // namespace pr
