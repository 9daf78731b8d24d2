// The sandbox network's banner: a strip on the overlay at its anchor with its size in pixels, visible once a load
// fills unless hidden; a tap on it opens the ad (opening, then closed a latency later).
#pragma once

#include <memory>
#include <string>

#include "engine/adsdk/BannerUnit.h"
#include "engine/adsdk/SandboxTarget.h"
#include "engine/adsdk/SandboxUnitState.h"

namespace pr {

class SandboxBannerUnit : public BannerUnit, public SandboxTarget {
public:
    // An anchor outside 0..6 puts it at the bottom.
    SandboxBannerUnit(std::shared_ptr<SandboxCore> core, std::string unitId, AdSize size, int anchor);
    // Freed without destroy(): as if destroyed.
    ~SandboxBannerUnit() override;

    AdUnitKind kind() const override { return AdUnitKind::Banner; }
    const std::string& unitId() const override { return state_.unitId(); }
    std::uint64_t serial() const override { return state_.serial(); }
    void setEvents(AdEvents events) override { state_.setEvents(std::move(events)); }
    void load(const AdRequest& request) override;
    // Holds an ad: a load has filled.
    bool isLoaded() const override { return holdsAd_; }
    // Takes back hide(); the strip shows as soon as it holds an ad.
    void show() override;
    void destroy() override;
    void hide() override;
    // An anchor outside 0..6 is ignored.
    void setPosition(int anchor) override;
    int position() const override { return anchor_; }
    AdSize size() const override { return size_; }
    float widthInPixels() const override;
    float heightInPixels() const override;
    bool visible() const override { return state_.live() && holdsAd_ && !hidden_; }

    std::shared_ptr<SandboxHandlers> arrive(const SandboxEvent& event) override;

    // The screen changed: the strip is laid out again.
    void layout();
    // The network goes: the strip comes off the overlay.
    void dropStrip();

    static bool validAnchor(int anchor) { return anchor >= 0 && anchor <= 6; }

private:
    void tapped();
    void refreshStrip();
    std::string stripId() const;
    std::string label(bool twoLines) const;

    SandboxUnitState state_;
    AdSize size_;
    int anchor_;
    bool holdsAd_ = false;
    bool hidden_ = false;
    bool hasStrip_ = false;
};

}  // namespace pr
