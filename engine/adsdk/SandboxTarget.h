// What the sandbox network's units are to its event list: when one of their events is due, the unit takes its
// effect (an ad is now held, a banner shows) on the main thread and names the handlers it is raised through.
#pragma once

#include <memory>

namespace pr {

class SandboxHandlers;
struct SandboxEvent;

class SandboxTarget : public std::enable_shared_from_this<SandboxTarget> {
public:
    virtual ~SandboxTarget() = default;

    // Main thread, when EVENT is due. Null once the unit is destroyed: nothing is raised.
    virtual std::shared_ptr<SandboxHandlers> arrive(const SandboxEvent& event) = 0;
};

}  // namespace pr
