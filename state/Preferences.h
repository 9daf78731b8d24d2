// The stored level record: next level, unlocked levels and six carried values, one record per engine.
#pragma once

#include <memory>

namespace pr {

// The record's one table, in the store's load and save order: store key, field, property, default.
#define PR_PREFERENCES_TABLE(X)                          \
    X("level", _level, Level, 1)                         \
    X("levelUnlock", _levelUnlock, LevelUnlock, 1)       \
    X("score", _score, Score, 0)                         \
    X("rateUs", _rateUs, RateUs, 1)                      \
    X("control", _control, Control, 1)                   \
    X("swordSelected", _SwordSelected, SwordSelected, 1) \
    X("sword1Unlock", _Sword1Unlock, Sword1Unlock, 0)    \
    X("sword2Unlock", _Sword2Unlock, Sword2Unlock, 0)

// Each property is a getter/setter pair of one name: Level() reads, Level(n) writes and saves.
class Preferences {
public:
    // The one record, made and loaded from the store on first use.
    static Preferences& Instance();
    // The record if it has been made, else null.
    static Preferences* existing();
    // Drops the record so the next Instance() loads afresh, as a new process would.
    static void forgetInstance();

    // Callers may change the fields directly and then call Save().
#define PR_PREFERENCES_MEMBER(key, field, property, def) \
    int field = def;                                     \
    int property() const {                               \
        return field;                                    \
    }                                                    \
    void property(int v);
    PR_PREFERENCES_TABLE(PR_PREFERENCES_MEMBER)
#undef PR_PREFERENCES_MEMBER

    // Reads every field from the store, absent keys giving the defaults.
    void Load();
    // Writes all eight keys, then flushes the store to disk.
    void Save();
    // Clears the whole store (not only these keys), flushes, and loads the defaults back.
    void Reset();

    // Where the engine keeps its record.
    struct Holder {
        std::unique_ptr<Preferences> _instance;
    };

private:
    Preferences();
};

}  // namespace pr
