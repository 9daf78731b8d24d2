// A stand-in for the sandbox ad network until its own implementation is merged: it fills nothing and raises nothing.
#include "engine/adsdk/SandboxAdNetwork.h"

namespace pr {

// Keeps the settings it is constructed with and answers every other call with a fixed result: null
// units, zero counts and false for the full-screen queries. The clock and screen calls change
// nothing, and the callback given to initialize is discarded without being called.
struct SandboxAdNetwork::Impl {
    SandboxSettings settings;
};

SandboxAdNetwork::SandboxAdNetwork(SandboxSettings settings, OverlayLayer&) : impl_(std::make_unique<Impl>()) {
    impl_->settings = std::move(settings);
}
SandboxAdNetwork::~SandboxAdNetwork() = default;
void SandboxAdNetwork::initialize(std::function<void(const AdapterStatusMap&)>) {}
// Null comes back whatever the identifier, as from the other two create methods, so a caller has
// to test the pointer before using it.
std::shared_ptr<AdUnit> SandboxAdNetwork::createInterstitial(const std::string&) {
    return nullptr;
}
std::shared_ptr<AdUnit> SandboxAdNetwork::createRewarded(const std::string&) {
    return nullptr;
}
std::shared_ptr<BannerUnit> SandboxAdNetwork::createBanner(const std::string&, AdSize, int) {
    return nullptr;
}
void SandboxAdNetwork::tick(double) {}
// Refers to the stored copy itself, so changes made through it persist and the reference is valid
// only as long as impl_ is.
SandboxSettings& SandboxAdNetwork::settings() {
    return impl_->settings;
}
void SandboxAdNetwork::setScreen(float, float, float) {}
bool SandboxAdNetwork::fullScreenShown() const {
    return false;
}
bool SandboxAdNetwork::watchShownToEnd() {
    return false;
}
bool SandboxAdNetwork::closeShownAd() {
    return false;
}
std::size_t SandboxAdNetwork::requestsOf(std::uint64_t) const {
    return 0;
}
std::size_t SandboxAdNetwork::requestsOf(AdUnitKind) const {
    return 0;
}
std::size_t SandboxAdNetwork::requests() const {
    return 0;
}
std::size_t SandboxAdNetwork::initializations() const {
    return 0;
}

}  // namespace pr
