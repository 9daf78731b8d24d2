// Delayed and repeated calls of an operation on game time; they end with their object.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace pr {

class Behaviour;
class Time;

class CallScheduler {
public:
    explicit CallScheduler(const Time& time) : time_(time) {}

    // period <= 0 means once.
    void schedule(Behaviour* owner, std::string name, std::function<void()> fn, double delay, double period);
    void cancel(const Behaviour* owner, const std::string& name);
    void cancelAllOf(const Behaviour* owner);
    bool pending(const Behaviour* owner, const std::string& name) const;
    std::size_t count() const { return calls_.size(); }

    // Once a frame: runs each call whose time has come, at most once per call per frame.
    void tick();
    void clear() {
        calls_.clear();
        due_.clear();
        deadCount_ = 0;
    }

private:
    struct Call {
        const Behaviour* owner = nullptr;
        std::shared_ptr<Liveness> ownerLife;
        std::string name;
        std::function<void()> fn;
        double due = 0.0;
        double period = 0.0;
        std::uint64_t id = 0;
        bool dead = false;
    };
    void markDead(std::size_t i);

    const Time& time_;
    std::vector<Call> calls_;
    // Each call's due time side by side (infinite once dead), so a frame's scan reads only these.
    std::vector<double> due_;
    std::size_t deadCount_ = 0;
    std::uint64_t nextId_ = 1;
};

}  // namespace pr
