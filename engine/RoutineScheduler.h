// Runs timed routines: first step at once when started, later steps once their wait is over.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/RoutineHandle.h"

namespace pr {

class Behaviour;
class Time;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();

    // Runs the first step now; owner may be null for routines that belong to nobody.
    RoutineHandle start(Routine routine, Behaviour* owner);
    void stop(RoutineHandle h);
    void stopAllOf(const Behaviour* owner);
    bool running(RoutineHandle h) const;
    std::size_t activeCount() const { return active_; }

    // Once a frame: resumes every routine whose wait is over.
    void tick();
    void clear();

private:
    struct Slot {
        Routine::Handle handle{};
        const Behaviour* owner = nullptr;
        std::shared_ptr<Liveness> ownerLife;
        std::uint32_t generation = 1;
        std::uint64_t suspendedFrame = 0;
        double wakeAt = 0.0;
        bool cancelled = false;
        bool running = false;
    };
    bool ready(const Slot& s) const;
    void step(std::uint32_t index);
    void release(std::uint32_t index);

    const Time& time_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    std::size_t active_ = 0;
};

}  // namespace pr
