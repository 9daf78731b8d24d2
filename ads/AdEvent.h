// A multicast event of the ad controller: subscribers are called in the order they subscribed.
#pragma once

#include <cstddef>
#include <functional>

#include "engine/Connection.h"
#include "engine/Signal.h"

namespace pr {

template <class Handler>
class AdEvent {
public:
    // The subscription lasts while the returned connection does; dropping it (or disconnecting) removes it.
    [[nodiscard]] Connection add(Handler handler) { return signal_.connect(std::move(handler)); }
    bool empty() const { return signal_.listenerCount() == 0; }
    std::size_t size() const { return signal_.listenerCount(); }
    // A handler may add or remove handlers: removed ones are not called, added ones wait for the next raise.
    void raise() const { signal_.emit(); }

private:
    Signal<> signal_;
};

}  // namespace pr
