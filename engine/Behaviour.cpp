// Routines and delayed calls are owned by the world's schedulers; a behaviour only names them.
#include "engine/Behaviour.h"

#include "engine/CallScheduler.h"
#include "engine/ClassInfo.h"
#include "engine/Log.h"
#include "engine/RoutineScheduler.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

namespace pr {

// Passes a behaviour's routines and delayed calls to its world's schedulers, naming the behaviour
// as owner so that all of them can be ended together. Names resolve through the registered class,
// and an unknown one logs a line and starts nothing. setEnabled() keeps onEnable() and onDisable()
// paired through enableCalled_.
void Behaviour::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (!object().inWorld() || !object().activeInHierarchy() || !created_) return;
    if (on && !enableCalled_) {
        // Set before the hook, so an onEnable() that disables its own behaviour still gets the
        // matching onDisable().
        enableCalled_ = true;
        onEnable();
    } else if (!on && enableCalled_) {
        enableCalled_ = false;
        onDisable();
    }
}

RoutineHandle Behaviour::startRoutine(Routine routine) {
    // An inactive object cannot run routines, as on the phone.
    if (!object().activeInHierarchy()) {
        Log::line("Routine not started: object '" + object().name + "' is inactive");
        return {};
    }
    return object().world().routines().start(std::move(routine), this);
}

// A missing arg reaches a routine that takes a float as 0.
RoutineHandle Behaviour::startRoutine(std::string_view name, std::optional<double> arg) {
    const RoutineInfo* info = classInfo() ? classInfo()->routine(std::string(name)) : nullptr;
    if (!info) {
        Log::line("Routine '" + std::string(name) + "' is not a routine of " + className());
        return {};
    }
    return startRoutine(info->make(this, arg));
}

void Behaviour::stopRoutine(RoutineHandle h) {
    object().world().routines().stop(h);
}
void Behaviour::stopAllRoutines() {
    object().world().routines().stopAllOf(this);
}

void Behaviour::invoke(std::string_view name, double delay) {
    invokeRepeating(name, delay, 0.0);
}

void Behaviour::invokeRepeating(std::string_view name, double delay, double period) {
    std::string n(name);
    const OpInfo* op = classInfo() ? classInfo()->op(n) : nullptr;
    // A delayed call carries no argument, so an operation that takes an int is refused like an
    // unknown name.
    if (!op || op->takesInt) {
        Log::line("Call '" + n + "' is not an operation of " + className());
        return;
    }
    auto call = op->call;
    Behaviour* self = this;
    // A raw self is enough because the scheduler checks the owner's life token before it runs a
    // call. Scheduled at time 10 with delay 2 and period 0.5, the call falls due at 12, then 12.5.
    object().world().calls().schedule(
        this, n, [call, self] { call(self, 0); }, delay, period);
}

void Behaviour::cancelInvoke(std::string_view name) {
    object().world().calls().cancel(this, std::string(name));
}
void Behaviour::cancelAllInvokes() {
    object().world().calls().cancelAllOf(this);
}
bool Behaviour::isInvoking(std::string_view name) const {
    return object().world().calls().pending(this, std::string(name));
}

}  // namespace pr
