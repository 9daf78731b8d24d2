// An ad network that behaves like a real one without leaving the machine: every event and the start-up callback
// come on a thread of its own after a latency, it fills or not, and it counts every request it receives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/adsdk/AdSdk.h"

namespace pr {

class AudioMixer;
class OverlayLayer;

struct SandboxSettings {
    // The start-up callback's map, in this order.
    AdapterStatusMap adapters{{"SandboxAdapter", AdapterState::Ready}};
    bool fill = true;
    // Seconds of engine real time from a request (or initialize) to its event.
    double latency = 0.2;
    // In a window, ads are drawn on the overlay and can be closed by the player; headless they stay up until
    // closeShownAd().
    bool interactive = false;
};

class SandboxAdNetwork : public AdSdk {
public:
    SandboxAdNetwork(SandboxSettings settings, OverlayLayer& overlay);
    ~SandboxAdNetwork() override;

    void initialize(std::function<void(const AdapterStatusMap&)> onComplete) override;
    std::shared_ptr<AdUnit> createInterstitial(const std::string& unitId) override;
    std::shared_ptr<AdUnit> createRewarded(const std::string& unitId) override;
    std::shared_ptr<BannerUnit> createBanner(const std::string& unitId, AdSize size, int anchor) override;
    void tick(double realTime) override;

    SandboxSettings& settings();
    // Screen size and density for the banners' pixel sizes and the overlay.
    void setScreen(float width, float height, float dpi);

    // The shown full-screen ad, if any: its kind, whether its reward was granted.
    bool fullScreenShown() const;
    // The shown rewarded ad is watched to the end: its reward is granted (the ad stays up until closed).
    bool watchShownToEnd();
    // The shown full-screen ad closes (a rewarded one closed before the end forfeits its reward).
    bool closeShownAd();

    // Load requests received since start: of one unit, of one kind, in all; and start-up calls.
    std::size_t requestsOf(std::uint64_t serial) const;
    std::size_t requestsOf(AdUnitKind kind) const;
    std::size_t requests() const;
    std::size_t initializations() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace pr
