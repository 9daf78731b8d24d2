// What the sandbox network and its units share: the settings, the clock of the last frame start, the events owed,
// the counters, the screen and the overlay. Units keep it alive, so one that outlives the network stays safe: once
// the network is gone the core is closed, and units then ask for nothing and draw nothing. Main thread only.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/adsdk/AdUnit.h"
#include "engine/adsdk/SandboxAdNetwork.h"
#include "engine/adsdk/SandboxCard.h"
#include "engine/adsdk/SandboxEvent.h"

namespace pr {

class OverlayLayer;
class SandboxBannerUnit;

class SandboxCore : public std::enable_shared_from_this<SandboxCore> {
public:
    SandboxCore(SandboxSettings settings, OverlayLayer& overlay);

    SandboxSettings settings;

    // Engine real time of the last frame start; requests made during a frame count from it.
    double now() const { return now_; }
    void setNow(double realTime) { now_ = realTime; }
    // Whether any event is due at REALTIME: the one test a frame with nothing to raise makes.
    bool due(double realTime) const { return realTime + kDueSlack >= nextDue_; }
    // EVENT becomes due DELAY seconds from now; nothing once the core is closed.
    void schedule(SandboxEvent event, double delay);
    // Takes out the events due now, in order; each takes its effect on its unit here, and the call that raises it
    // goes into BATCH for the sandbox thread.
    void collectDue(std::vector<std::function<void()>>& batch);
    std::size_t owed() const { return pending_.size(); }

    void countRequest(std::uint64_t serial, AdUnitKind kind);
    void countInitialization() { ++initializations_; }
    std::size_t requestsOf(std::uint64_t serial) const;
    std::size_t requestsOf(AdUnitKind kind) const { return perKind_[static_cast<std::size_t>(kind)]; }
    std::size_t requests() const { return requests_; }
    std::size_t initializations() const { return initializations_; }

    // The overlay; null once the network is gone.
    OverlayLayer* overlay() const { return overlay_; }
    bool open() const { return overlay_ != nullptr; }
    // The network is going: its drawings come off the overlay, the events owed are dropped.
    void close();

    // Pixels and dots per inch; a change lays the banners and the card out again.
    void setScreen(float width, float height, float dpi);
    float screenWidth() const { return width_; }
    float screenHeight() const { return height_; }
    float dpi() const { return dpi_; }

    SandboxCard& card() { return card_; }
    // Banners made by this network and not yet destroyed, for the screen's changes.
    void addBanner(SandboxBannerUnit* banner);
    void removeBanner(SandboxBannerUnit* banner);

    // Frame times add up in steps of 1/60 s: a due time reached up to rounding is reached.
    static constexpr double kDueSlack = 1e-9;

private:
    double now_ = 0.0;
    double nextDue_ = std::numeric_limits<double>::infinity();
    std::uint64_t nextOrder_ = 0;
    // By due time, then order.
    std::vector<SandboxEvent> pending_;
    std::vector<SandboxEvent> arriving_;
    std::unordered_map<std::uint64_t, std::size_t> perSerial_;
    std::array<std::size_t, 3> perKind_{};
    std::size_t requests_ = 0;
    std::size_t initializations_ = 0;
    OverlayLayer* overlay_;
    float width_ = 1280.0f;
    float height_ = 720.0f;
    float dpi_ = 160.0f;
    std::vector<SandboxBannerUnit*> banners_;
    SandboxCard card_{*this};
};

}  // namespace pr
