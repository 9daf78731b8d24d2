// A unit's handlers, shared by the main thread that sets them and the sandbox thread that raises them.
#pragma once

#include <mutex>

#include "engine/adsdk/AdEvents.h"
#include "engine/adsdk/SandboxEvent.h"

namespace pr {

class SandboxHandlers {
public:
    // Any thread. Replaces the handlers; nothing once closed.
    void set(AdEvents events);
    // Any thread. Once this returns no handler is called again, and none is running (unless it called this itself).
    void close();
    bool closed() const;
    // Sandbox thread: calls the handler for KIND, if there is one and the handlers are not closed.
    void raise(SandboxEvent::Kind kind, const AdError& error);

private:
    // Held while a handler runs, so close() waits for it; recursive, so a handler may set or close its own unit's.
    mutable std::recursive_mutex mutex_;
    AdEvents events_;
    bool closed_ = false;
};

}  // namespace pr
