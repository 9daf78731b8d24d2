// A notification with any number of listeners, for game code that must learn of a moment instead of polling for it.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Connection.h"

namespace pr {

template <class... Args>
class Signal {
public:
    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    // The listener stays connected while the returned connection lives (and the signal does).
    [[nodiscard]] Connection connect(std::function<void(Args...)> fn) {
        auto slot = std::make_shared<Slot>(Slot{std::move(fn), true});
        slots_->push_back(slot);
        std::weak_ptr<Slots> weakSlots = slots_;
        std::weak_ptr<Slot> weakSlot = slot;
        return Connection([weakSlots, weakSlot] {
            auto list = weakSlots.lock();
            auto s = weakSlot.lock();
            if (!list || !s) return;
            s->connected = false;
            std::erase(*list, s);
        });
    }

    // Calls every listener connected now; one that disconnects during the call is not called afterwards,
    // one connected during it waits for the next emit.
    void emit(Args... args) const {
        if (slots_->empty()) return;
        const Slots snapshot = *slots_;
        for (const auto& s : snapshot)
            if (s->connected) s->fn(args...);
    }

    std::size_t listenerCount() const { return slots_->size(); }

private:
    struct Slot {
        std::function<void(Args...)> fn;
        bool connected;
    };
    using Slots = std::vector<std::shared_ptr<Slot>>;
    std::shared_ptr<Slots> slots_ = std::make_shared<Slots>();
};

}  // namespace pr
