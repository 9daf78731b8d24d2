// What every sandbox unit has: its kind, identifier and serial, its handlers, its place in the network (kept alive
// by the unit), and the load request every kind makes the same way. Main thread, but for the handlers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/adsdk/AdEvents.h"
#include "engine/adsdk/AdUnit.h"
#include "engine/adsdk/SandboxEvent.h"
#include "engine/adsdk/SandboxSettings.h"

namespace pr {

class SandboxCore;
class SandboxHandlers;
class SandboxTarget;

class SandboxUnitState {
public:
    SandboxUnitState(std::shared_ptr<SandboxCore> core, AdUnitKind kind, std::string unitId);

    AdUnitKind kind() const { return kind_; }
    const std::string& unitId() const { return unitId_; }
    std::uint64_t serial() const { return serial_; }
    SandboxCore& core() const { return *core_; }

    // Not destroyed, and the network is still there.
    bool live() const;
    void setEvents(AdEvents events);
    // Counts the request and has the network answer TARGET after the latency: loaded when it fills, else
    // failedToLoad. Nothing once the unit is no longer live.
    void load(std::weak_ptr<SandboxTarget> target);
    // KIND for TARGET after DELAY seconds.
    void raiseLater(std::weak_ptr<SandboxTarget> target, SandboxEvent::Kind kind, double delay);
    // No more events; false when it was destroyed already.
    bool destroy();
    // The handlers to raise a due event through; null once destroyed.
    std::shared_ptr<SandboxHandlers> handlersIfLive() const;

    // The failure a request without fill answers with: every text one line.
    static AdError noFill(AdUnitKind kind, const std::string& unitId, std::size_t request,
                          const SandboxSettings& settings);

private:
    std::shared_ptr<SandboxCore> core_;
    std::shared_ptr<SandboxHandlers> handlers_;
    AdUnitKind kind_;
    std::string unitId_;
    std::uint64_t serial_;
    bool destroyed_ = false;
};

}  // namespace pr
