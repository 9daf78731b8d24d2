// The frame start is the only place events leave the network: what is due is handed to the sandbox thread, and the
// main thread waits for it, so the handlers' posted work is drained in that same frame.
#include "engine/adsdk/SandboxAdNetwork.h"

#include <functional>
#include <utility>
#include <vector>

#include "engine/adsdk/SandboxBannerUnit.h"
#include "engine/adsdk/SandboxCore.h"
#include "engine/adsdk/SandboxCourier.h"
#include "engine/adsdk/SandboxFullScreenUnit.h"

namespace pr {

// Joins a shared core, which holds the settings, the event schedule and the full-screen card, to a
// courier that runs handlers on the sandbox thread. Start-up and the card put events into the
// core's schedule with a latency; each tick moves the core's clock on, collects the events that
// have come due and has the courier raise them before it returns. Units are handed shared
// ownership of the core, so it stays valid for a unit that outlives the network.
struct SandboxAdNetwork::Impl {
    std::shared_ptr<SandboxCore> core;
    SandboxCourier courier;
    // Reused from frame to frame.
    std::vector<std::function<void()>> batch;
};

SandboxAdNetwork::SandboxAdNetwork(SandboxSettings settings, OverlayLayer& overlay) : impl_(std::make_unique<Impl>()) {
    impl_->core = std::make_shared<SandboxCore>(std::move(settings), overlay);
}

SandboxAdNetwork::~SandboxAdNetwork() {
    // The courier stops before the core closes, so no handler is still running on the sandbox
    // thread while the core shuts down. Units may keep the core alive past this point, which is
    // why it is closed explicitly and not left to its destructor.
    impl_->courier.stop();
    impl_->core->close();
}

void SandboxAdNetwork::initialize(std::function<void(const AdapterStatusMap&)> onComplete) {
    SandboxCore& core = *impl_->core;
    core.countInitialization();
    SandboxEvent started;
    started.kind = SandboxEvent::Kind::Started;
    started.onStart = std::move(onComplete);
    // The adapter states are copied at the call, so a later change to the settings does not alter
    // what this callback receives.
    started.adapters = core.settings.adapters;
    core.schedule(std::move(started), core.settings.latency);
}

std::shared_ptr<AdUnit> SandboxAdNetwork::createInterstitial(const std::string& unitId) {
    return std::make_shared<SandboxFullScreenUnit>(impl_->core, AdUnitKind::Interstitial, unitId);
}

std::shared_ptr<AdUnit> SandboxAdNetwork::createRewarded(const std::string& unitId) {
    return std::make_shared<SandboxFullScreenUnit>(impl_->core, AdUnitKind::Rewarded, unitId);
}

std::shared_ptr<BannerUnit> SandboxAdNetwork::createBanner(const std::string& unitId, AdSize size, int anchor) {
    return std::make_shared<SandboxBannerUnit>(impl_->core, unitId, size, anchor);
}

void SandboxAdNetwork::tick(double realTime) {
    SandboxCore& core = *impl_->core;
    // The clock is set first because the card measures its view time from it. The card is updated
    // before the due check, so a reward granted there is already in the schedule when the check is
    // made.
    core.setNow(realTime);
    if (core.card().up()) core.card().update();
    if (!core.due(realTime)) return;
    core.collectDue(impl_->batch);
    impl_->courier.deliver(impl_->batch);
    // Let go of the handlers on the main thread, where the units live.
    impl_->batch.clear();
}

SandboxSettings& SandboxAdNetwork::settings() {
    return impl_->core->settings;
}

void SandboxAdNetwork::setScreen(float width, float height, float dpi) {
    impl_->core->setScreen(width, height, dpi);
}

bool SandboxAdNetwork::fullScreenShown() const {
    return impl_->core->card().up();
}

std::optional<AdUnitKind> SandboxAdNetwork::shownKind() const {
    SandboxCard& card = impl_->core->card();
    // The card keeps the kind of the last ad after it goes down, so the kind counts only while the
    // card is up.
    return card.up() ? std::optional<AdUnitKind>(card.kind()) : std::nullopt;
}

bool SandboxAdNetwork::shownRewardGranted() const {
    SandboxCard& card = impl_->core->card();
    // The granted flag also outlives the ad: it is cleared by the next show, not by closing.
    return card.up() && card.rewardGranted();
}

bool SandboxAdNetwork::watchShownToEnd() {
    return impl_->core->card().watchToEnd();
}

bool SandboxAdNetwork::closeShownAd() {
    return impl_->core->card().close();
}

std::size_t SandboxAdNetwork::requestsOf(std::uint64_t serial) const {
    return impl_->core->requestsOf(serial);
}

std::size_t SandboxAdNetwork::requestsOf(AdUnitKind kind) const {
    return impl_->core->requestsOf(kind);
}

std::size_t SandboxAdNetwork::requests() const {
    return impl_->core->requests();
}

std::size_t SandboxAdNetwork::initializations() const {
    return impl_->core->initializations();
}

bool SandboxAdNetwork::threadRunning() const {
    return impl_->courier.running();
}

}  // namespace pr
