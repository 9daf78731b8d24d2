// Routine slots are reused with a new generation, so stale handles never stop someone else's routine.
#include "engine/RoutineScheduler.h"

#include <cassert>
#include <exception>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace pr {

namespace {
// Summed frame times drift by far less than this; it keeps a 15 s wait from slipping a frame.
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

RoutineScheduler::~RoutineScheduler() {
    clear();
}

// The first step runs before this returns, so a routine that finishes in it is already gone when
// the caller gets its handle.
RoutineHandle RoutineScheduler::start(Routine routine, Behaviour* owner) {
    if (!routine.valid()) return {};
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[index];
    s.handle = routine.release();
    s.owner = owner;
    s.ownerLife = owner ? owner->lifeToken() : nullptr;
    s.cancelled = false;
    ++active_;
    // Taken before the step, because a release there raises the slot's generation: a routine
    // ending at once in slot 0 returns {0, 1} while the slot moves on to 2, so the handle reads as
    // not running.
    RoutineHandle h{index, s.generation};
    step(index);
    return h;
}

void RoutineScheduler::step(std::uint32_t index) {
    Routine::Handle h = slots_[index].handle;
    slots_[index].running = true;
    h.resume();
    // Looked up again after the resume, since the routine may have started another one and made
    // slots_ reallocate.
    Slot& s = slots_[index];
    s.running = false;
    if (h.done() || s.cancelled) {
        // An exception ends only its own routine; it is logged here and never reaches the caller
        // of start or tick.
        if (auto err = h.promise().error) {
            try {
                std::rethrow_exception(err);
            } catch (const std::exception& e) {
                Log::line(std::string("Routine ended by an error: ") + e.what());
            } catch (...) {
                Log::line("Routine ended by an unknown error");
            }
        }
        release(index);
        return;
    }
    const RoutineWait& w = h.promise().wait;
    s.suspendedFrame = time_.frameCount();
    // Turns the relative wait into an absolute time: waiting 15 s at game time 10 wakes at 25.
    if (w.kind == RoutineWait::Kind::GameSeconds) s.wakeAt = time_.time() + w.seconds;
    if (w.kind == RoutineWait::Kind::RealSeconds) s.wakeAt = time_.realTime() + w.seconds;
}

void RoutineScheduler::release(std::uint32_t index) {
    Slot& s = slots_[index];
    if (!s.handle) return;
    Routine::Handle h = s.handle;
    // The slot is emptied and put on the free list before the frame is destroyed, so calls made by
    // the routine's destructors find consistent state. The slot must not be touched after that.
    s.handle = {};
    s.owner = nullptr;
    s.ownerLife.reset();
    s.cancelled = false;
    ++s.generation;
    // On wrap-around 0 is skipped, as it marks a handle that is none.
    if (s.generation == 0) s.generation = 1;
    free_.push_back(index);
    --active_;
    // Destroying the frame runs the routine's local destructors, which may start or stop routines.
    h.destroy();
}

bool RoutineScheduler::ready(const Slot& s) const {
    // At most one step a frame after suspending, so even a wait of 0 seconds resumes in a later
    // frame.
    if (s.suspendedFrame >= time_.frameCount()) return false;
    const RoutineWait& w = s.handle.promise().wait;
    switch (w.kind) {
        case RoutineWait::Kind::Frame:
            return true;
        case RoutineWait::Kind::GameSeconds:
            return time_.time() + kTimeEpsilon >= s.wakeAt;
        case RoutineWait::Kind::RealSeconds:
            return time_.realTime() + kTimeEpsilon >= s.wakeAt;
        case RoutineWait::Kind::Until:
            return !w.until || w.until();
    }
    return true;
}

void RoutineScheduler::tick() {
    // Slots added during this pass wait for the next tick.
    const std::size_t n = slots_.size();
    for (std::uint32_t i = 0; i < n; ++i) {
        Slot& s = slots_[i];
        if (!s.handle || s.running) continue;
        // A dead owner's routine is destroyed without being resumed.
        if (s.cancelled || (s.ownerLife && !s.ownerLife->alive)) {
            release(i);
            continue;
        }
        if (ready(s)) step(i);
    }
}

void RoutineScheduler::stop(RoutineHandle h) {
    if (!running(h)) return;
    Slot& s = slots_[h.index];
    // A routine stopping itself cannot have its frame destroyed while it executes; step releases
    // it once it suspends.
    if (s.running) {
        s.cancelled = true;
        return;
    }
    release(h.index);
}

void RoutineScheduler::stopAllOf(const Behaviour* owner) {
    // Without this, null would match every routine that has no owner.
    if (!owner) return;
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        if (!s.handle || s.owner != owner) continue;
        if (s.running)
            s.cancelled = true;
        else
            release(i);
    }
}

bool RoutineScheduler::running(RoutineHandle h) const {
    if (!h || h.index >= slots_.size()) return false;
    const Slot& s = slots_[h.index];
    return s.handle && s.generation == h.generation && !s.cancelled;
}

// Slots stay in place with their generations, so handles from before the clear remain stale.
void RoutineScheduler::clear() {
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
        if (!slots_[i].handle) continue;
        if (slots_[i].running)
            slots_[i].cancelled = true;
        else
            release(i);
    }
}

}  // namespace pr
