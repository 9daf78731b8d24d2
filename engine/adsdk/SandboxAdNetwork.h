// An ad network that behaves like a real one without leaving the machine: every event and the start-up callback
// come on a thread of its own after a latency, it fills or not, and it counts every request it receives. Shown ads
// are drawn on the overlay layer. Units may outlive the network: from then on they do nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/adsdk/AdSdk.h"
#include "engine/adsdk/SandboxSettings.h"

namespace pr {

class OverlayLayer;

class SandboxAdNetwork : public AdSdk {
public:
    // OVERLAY must outlive the network.
    SandboxAdNetwork(SandboxSettings settings, OverlayLayer& overlay);
    // Stops and joins the sandbox thread and takes its drawings off the overlay; events still owed are dropped.
    ~SandboxAdNetwork() override;
    SandboxAdNetwork(const SandboxAdNetwork&) = delete;
    SandboxAdNetwork& operator=(const SandboxAdNetwork&) = delete;

    // Main thread. A load answers once per request, also while an earlier one is still on its way; the answer is
    // decided by the fill setting when the request is made. A failed load leaves an ad the unit already holds.
    // A show while another full-screen ad is up does nothing (the unit keeps its ad).
    void initialize(std::function<void(const AdapterStatusMap&)> onComplete) override;
    std::shared_ptr<AdUnit> createInterstitial(const std::string& unitId) override;
    std::shared_ptr<AdUnit> createRewarded(const std::string& unitId) override;
    std::shared_ptr<BannerUnit> createBanner(const std::string& unitId, AdSize size, int anchor) override;
    // Main thread, at each frame start: the events due at REALTIME are raised on the sandbox thread and this
    // returns once their handlers have run. With nothing due it only compares two numbers.
    void tick(double realTime) override;

    // Main thread; changes apply to requests made from then on.
    SandboxSettings& settings();
    // Screen size and density for the banners' pixel sizes and the overlay.
    void setScreen(float width, float height, float dpi);

    // Whether a full-screen ad is up (from show() until it closes or its unit is destroyed); its kind, and whether
    // its reward was granted.
    bool fullScreenShown() const;
    std::optional<AdUnitKind> shownKind() const;
    bool shownRewardGranted() const;
    // The shown rewarded ad is watched to the end: its reward is granted (the ad stays up until closed). False
    // when no rewarded ad is up.
    bool watchShownToEnd();
    // The shown full-screen ad closes (a rewarded one closed before the end forfeits its reward). False when none
    // is up.
    bool closeShownAd();

    // Load requests received since start: of one unit, of one kind, in all; and start-up calls.
    std::size_t requestsOf(std::uint64_t serial) const;
    std::size_t requestsOf(AdUnitKind kind) const;
    std::size_t requests() const;
    std::size_t initializations() const;
    // Whether the sandbox thread has been started (it starts with the first event raised).
    bool threadRunning() const;

    // The overlay items it draws: the full-screen card, its close control, a banner's strip (the prefix, then the
    // unit's serial). Headless the close control is there but hidden.
    static constexpr const char* kCardItem = "ads.card";
    static constexpr const char* kCloseItem = "ads.card.close";
    static constexpr const char* kBannerItemPrefix = "ads.banner.";
    // A full-screen ad's view in a window: an interstitial may be closed after kCloseAfterSeconds, a rewarded ad
    // grants its reward after kRewardSeconds and may be closed (forfeiting it) at any time.
    static constexpr double kCloseAfterSeconds = 5.0;
    static constexpr double kRewardSeconds = 10.0;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace pr
