// Calls are kept in a flat list; one scheduled while the list runs waits for the next frame.
#include "engine/CallScheduler.h"

#include <algorithm>
#include <limits>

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
    due_.push_back(c.due);
    calls_.push_back(std::move(c));
}

void CallScheduler::markDead(std::size_t i) {
    if (calls_[i].dead) return;
    calls_[i].dead = true;
    due_[i] = std::numeric_limits<double>::infinity();
    ++deadCount_;
}

void CallScheduler::cancel(const Behaviour* owner, const std::string& name) {
    for (std::size_t i = 0; i < calls_.size(); ++i)
        if (calls_[i].owner == owner && calls_[i].name == name) markDead(i);
}

void CallScheduler::cancelAllOf(const Behaviour* owner) {
    for (std::size_t i = 0; i < calls_.size(); ++i)
        if (calls_[i].owner == owner) markDead(i);
}

bool CallScheduler::pending(const Behaviour* owner, const std::string& name) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return !c.dead && c.owner == owner && c.name == name && (!c.ownerLife || c.ownerLife->alive);
    });
}

void CallScheduler::tick() {
    const std::uint64_t lastId = nextId_ - 1;
    const double now = time_.time();
    // A call not yet due is passed over on its due time alone; one whose owner is gone drops out once due.
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        if (now + kTimeEpsilon < due_[i]) continue;
        if (calls_[i].id > lastId || calls_[i].dead) continue;
        if (calls_[i].ownerLife && !calls_[i].ownerLife->alive) {
            markDead(i);
            continue;
        }
        if (calls_[i].period > 0.0) {
            calls_[i].due += calls_[i].period;
            due_[i] = calls_[i].due;
        } else {
            markDead(i);
        }
        // The call may schedule more calls and so move the list: take a copy of the function first.
        auto fn = calls_[i].fn;
        fn();
    }
    if (deadCount_ == 0) return;
    std::size_t w = 0;
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        if (calls_[i].dead) continue;
        if (w != i) {
            calls_[w] = std::move(calls_[i]);
            due_[w] = due_[i];
        }
        ++w;
    }
    calls_.resize(w);
    due_.resize(w);
    deadCount_ = 0;
}

}  // namespace pr
