// The level record goes through the engine's store on every call, so it follows whichever engine runs.
#include "state/Preferences.h"

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"

namespace pr {

namespace {
// The record lives in a slot of the running engine and is created on first use, its constructor
// loading it from that engine's settings store. The setters, the load, the save and the
// registration are all generated from the rows of one table, so a new row reaches all four. Each
// setter ends in a full save, so setting one property also stores any other field that was changed
// directly.
Preferences::Holder& holder() {
    return Engine::get().slot<Preferences::Holder>();
}
}  // namespace

Preferences& Preferences::Instance() {
    std::unique_ptr<Preferences>& p = holder()._instance;
    // The constructor is private, so std::make_unique could not call it; this member function can.
    if (!p) p.reset(new Preferences());
    return *p;
}

Preferences* Preferences::existing() {
    return holder()._instance.get();
}

void Preferences::forgetInstance() {
    holder()._instance.reset();
}

Preferences::Preferences() {
    Load();
}

#define PR_PREFERENCES_SETTER(key, field, property, def) \
    void Preferences::property(int v) {                  \
        field = v;                                       \
        Save();                                          \
    }
PR_PREFERENCES_TABLE(PR_PREFERENCES_SETTER)
#undef PR_PREFERENCES_SETTER

void Preferences::Load() {
    SettingsStore& s = Engine::get().store();
#define PR_PREFERENCES_LOAD(key, field, property, def) field = s.getInt(key, def);
    PR_PREFERENCES_TABLE(PR_PREFERENCES_LOAD)
#undef PR_PREFERENCES_LOAD
}

void Preferences::Save() {
    SettingsStore& s = Engine::get().store();
#define PR_PREFERENCES_SAVE(key, field, property, def) s.setInt(key, field);
    PR_PREFERENCES_TABLE(PR_PREFERENCES_SAVE)
#undef PR_PREFERENCES_SAVE
    // A failed write is logged by the store, which keeps the values and retries on its own.
    s.flush();
}

void Preferences::Reset() {
    SettingsStore& s = Engine::get().store();
    // The clear must come before Load: with the keys gone each read falls back to its table
    // default, so level returns to 1 and score to 0.
    s.clear();
    s.flush();
    Load();
}

PR_REGISTER(Preferences) {
    c.staticInstance("Instance", [] { return &Preferences::Instance(); }).staticInstance("_instance", [] {
        return Preferences::existing();
    });
// Getter and setter share a name, so it is passed twice and overload resolution picks the reading
// and the writing form.
#define PR_PREFERENCES_REGISTER(key, member, prop, def) \
    c.field(#member, &Preferences::member).property<int>(#prop, &Preferences::prop, &Preferences::prop);
    PR_PREFERENCES_TABLE(PR_PREFERENCES_REGISTER)
#undef PR_PREFERENCES_REGISTER
}

}  // namespace pr
