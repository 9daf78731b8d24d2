// Applied as every scene is about to be made, so a start with the sound off plays nothing, its first sound included.
#include "state/SoundChoice.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/RunHooks.h"
#include "engine/SettingsStore.h"

namespace pr {

namespace {

struct Reported {
    bool badValue = false;
};

const bool kApplied = [] {
    RunHooks::addSceneStart([](Engine& e) { SoundChoice::apply(e); });
    return true;
}();

}  // namespace

bool SoundChoice::on(const SettingsStore& store) {
    const int value = store.getInt(kKey, 1);
    if (value == 0) return false;
    if (value != 1 && Engine::exists()) {
        bool& reported = Engine::get().slot<Reported>().badValue;
        if (!reported) debugLog("SoundChoice: the stored ", kKey, " is ", value, ", not 0 or 1: the sound stays on");
        reported = true;
    }
    return true;
}

void SoundChoice::set(Engine& engine, bool on) {
    engine.store().setInt(kKey, on ? 1 : 0);
    // A failed write is logged by the store, which keeps the value and retries on its own.
    engine.store().flush();
    engine.audio().setMuted(!on);
}

void SoundChoice::apply(Engine& engine) {
    (void)kApplied;
    engine.audio().setMuted(!on(engine.store()));
}

}  // namespace pr
