// The ad leaves the unit when it goes up: a shown ad is never shown again, a new one has to be loaded.
#include "engine/adsdk/SandboxFullScreenUnit.h"

#include "engine/adsdk/SandboxCore.h"

namespace pr {

SandboxFullScreenUnit::SandboxFullScreenUnit(std::shared_ptr<SandboxCore> core, AdUnitKind kind, std::string unitId)
    : state_(std::move(core), kind, std::move(unitId)) {}

SandboxFullScreenUnit::~SandboxFullScreenUnit() {
    destroy();
}

void SandboxFullScreenUnit::load(const AdRequest&) {
    state_.load(weak_from_this());
}

void SandboxFullScreenUnit::show() {
    if (!state_.live() || !holdsAd_) return;
    if (!state_.core().card().show(weak_from_this(), state_.serial(), state_.kind())) return;
    holdsAd_ = false;
}

void SandboxFullScreenUnit::destroy() {
    if (!state_.destroy()) return;
    holdsAd_ = false;
    state_.core().card().unitGone(state_.serial());
}

std::shared_ptr<SandboxHandlers> SandboxFullScreenUnit::arrive(const SandboxEvent& event) {
    std::shared_ptr<SandboxHandlers> handlers = state_.handlersIfLive();
    if (handlers && event.kind == SandboxEvent::Kind::Loaded) holdsAd_ = true;
    return handlers;
}

}  // namespace pr
