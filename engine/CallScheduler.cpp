// Calls are kept in a flat list; one scheduled while the list runs waits for the next frame.
#include "engine/CallScheduler.h"

#include <algorithm>

#include "engine/Behaviour.h"
#include "engine/Time.h"

namespace pr {

namespace {
constexpr double kTimeEpsilon = 1e-9;
}

void CallScheduler::schedule(Behaviour* owner, std::string name, std::function<void()> fn, double delay,
                             double period) {
    Call c;
    c.owner = owner;
    c.ownerLife = owner ? owner->lifeToken() : nullptr;
    c.name = std::move(name);
    c.fn = std::move(fn);
    c.due = time_.time() + std::max(0.0, delay);
    c.period = period;
    c.id = nextId_++;
    calls_.push_back(std::move(c));
}

void CallScheduler::cancel(const Behaviour* owner, const std::string& name) {
    for (auto& c : calls_)
        if (c.owner == owner && c.name == name) c.dead = true;
}

void CallScheduler::cancelAllOf(const Behaviour* owner) {
    for (auto& c : calls_)
        if (c.owner == owner) c.dead = true;
}

bool CallScheduler::pending(const Behaviour* owner, const std::string& name) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return !c.dead && c.owner == owner && c.name == name && (!c.ownerLife || c.ownerLife->alive);
    });
}

void CallScheduler::tick() {
    const std::uint64_t lastId = nextId_ - 1;
    const double now = time_.time();
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        if (calls_[i].id > lastId || calls_[i].dead) continue;
        if (calls_[i].ownerLife && !calls_[i].ownerLife->alive) {
            calls_[i].dead = true;
            continue;
        }
        if (now + kTimeEpsilon < calls_[i].due) continue;
        if (calls_[i].period > 0.0) {
            calls_[i].due += calls_[i].period;
        } else {
            calls_[i].dead = true;
        }
        // The call may schedule more calls and so move the list: take a copy of the function first.
        auto fn = calls_[i].fn;
        fn();
    }
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.dead; }), calls_.end());
}

}  // namespace pr
