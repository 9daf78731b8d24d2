// The sandbox network's interstitial or rewarded unit: it holds an ad once a load fills, and showing it puts the
// ad up as the overlay's full-screen card until it closes.
#pragma once

#include <memory>
#include <string>

#include "engine/adsdk/AdUnit.h"
#include "engine/adsdk/SandboxTarget.h"
#include "engine/adsdk/SandboxUnitState.h"

namespace pr {

class SandboxFullScreenUnit : public AdUnit, public SandboxTarget {
public:
    SandboxFullScreenUnit(std::shared_ptr<SandboxCore> core, AdUnitKind kind, std::string unitId);
    // Freed without destroy(): as if destroyed.
    ~SandboxFullScreenUnit() override;

    AdUnitKind kind() const override { return state_.kind(); }
    const std::string& unitId() const override { return state_.unitId(); }
    std::uint64_t serial() const override { return state_.serial(); }
    void setEvents(AdEvents events) override { state_.setEvents(std::move(events)); }
    void load(const AdRequest& request) override;
    bool isLoaded() const override { return holdsAd_; }
    void show() override;
    void destroy() override;

    std::shared_ptr<SandboxHandlers> arrive(const SandboxEvent& event) override;

private:
    SandboxUnitState state_;
    bool holdsAd_ = false;
};

}  // namespace pr
