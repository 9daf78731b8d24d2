// The strip is changed in place once it is on the overlay, so it keeps its place under a full-screen card.
#include "engine/adsdk/SandboxBannerUnit.h"

#include <algorithm>

#include "engine/adsdk/SandboxAdNetwork.h"
#include "engine/adsdk/SandboxCore.h"
#include "engine/ui/OverlayLayer.h"

namespace pr {

namespace {
constexpr Color kStrip{0.14f, 0.15f, 0.19f, 1.0f};
constexpr Color kStripText{0.9f, 0.91f, 0.94f, 1.0f};
// Density-independent units are pixels at this many dots per inch.
constexpr float kBaseDpi = 160.0f;
constexpr int kBottom = 1;

// Where the strip's reference corner sits on the screen (fractions) and where the strip lies from it, per anchor:
// top, bottom, top left, top right, bottom left, bottom right, centre.
struct Placement {
    float ax, ay;
    float shiftX, shiftY;  // in strip widths and heights
};
constexpr Placement kPlacements[] = {
    {0.5f, 1.0f, -0.5f, -1.0f}, {0.5f, 0.0f, -0.5f, 0.0f}, {0.0f, 1.0f, 0.0f, -1.0f},  {1.0f, 1.0f, -1.0f, -1.0f},
    {0.0f, 0.0f, 0.0f, 0.0f},   {1.0f, 0.0f, -1.0f, 0.0f}, {0.5f, 0.5f, -0.5f, -0.5f},
};
}  // namespace

SandboxBannerUnit::SandboxBannerUnit(std::shared_ptr<SandboxCore> core, std::string unitId, AdSize size, int anchor)
    : state_(std::move(core), AdUnitKind::Banner, std::move(unitId)),
      size_(size),
      anchor_(validAnchor(anchor) ? anchor : kBottom) {
    state_.core().addBanner(this);
}

SandboxBannerUnit::~SandboxBannerUnit() {
    destroy();
}

void SandboxBannerUnit::load(const AdRequest&) {
    state_.load(weak_from_this());
}

void SandboxBannerUnit::show() {
    hidden_ = false;
    refreshStrip();
}

void SandboxBannerUnit::hide() {
    hidden_ = true;
    refreshStrip();
}

void SandboxBannerUnit::setPosition(int anchor) {
    if (!validAnchor(anchor)) return;
    anchor_ = anchor;
    refreshStrip();
}

void SandboxBannerUnit::destroy() {
    if (!state_.destroy()) return;
    dropStrip();
    holdsAd_ = false;
    state_.core().removeBanner(this);
}

float SandboxBannerUnit::widthInPixels() const {
    const SandboxCore& core = state_.core();
    if (size_.fullWidth) return core.screenWidth();
    return static_cast<float>(size_.width) * core.dpi() / kBaseDpi;
}

float SandboxBannerUnit::heightInPixels() const {
    return static_cast<float>(size_.height) * state_.core().dpi() / kBaseDpi;
}

std::shared_ptr<SandboxHandlers> SandboxBannerUnit::arrive(const SandboxEvent& event) {
    std::shared_ptr<SandboxHandlers> handlers = state_.handlersIfLive();
    if (handlers && event.kind == SandboxEvent::Kind::Loaded) {
        holdsAd_ = true;
        refreshStrip();
    }
    return handlers;
}

void SandboxBannerUnit::layout() {
    refreshStrip();
}

void SandboxBannerUnit::dropStrip() {
    if (!hasStrip_) return;
    hasStrip_ = false;
    if (OverlayLayer* overlay = state_.core().overlay()) overlay->remove(stripId());
}

void SandboxBannerUnit::tapped() {
    const double latency = state_.core().settings.latency;
    state_.raiseLater(weak_from_this(), SandboxEvent::Kind::Opening, latency);
    state_.raiseLater(weak_from_this(), SandboxEvent::Kind::Closed, 2.0 * latency);
}

void SandboxBannerUnit::refreshStrip() {
    OverlayLayer* overlay = state_.core().overlay();
    if (!overlay || !state_.live() || !holdsAd_) return;
    const float w = widthInPixels(), h = heightInPixels();
    const Placement& p = kPlacements[anchor_];
    OverlayItem* strip = hasStrip_ ? overlay->find(stripId()) : nullptr;
    OverlayItem fresh;
    if (!strip) {
        fresh.id = stripId();
        fresh.color = kStrip;
        fresh.textColor = kStripText;
        fresh.onClick = [unit = weak_from_this()] {
            if (auto u = unit.lock()) static_cast<SandboxBannerUnit&>(*u).tapped();
        };
        strip = &fresh;
    }
    strip->anchors = {p.ax, p.ay, 0.0f, 0.0f};
    strip->offsets = {p.shiftX * w, p.shiftY * h, w, h};
    // A tall strip (a medium rectangle) takes its label on two lines.
    const bool tall = h > w * 0.4f;
    if (strip == &fresh) fresh.text = label(tall);
    strip->fontSize = std::min(h * 0.4f, w * (tall ? 0.09f : 0.07f));
    strip->visible = !hidden_;
    if (strip != &fresh) return;
    overlay->add(std::move(fresh));
    hasStrip_ = true;
    // A full-screen ad that is up stays over the new strip.
    state_.core().card().raise();
}

std::string SandboxBannerUnit::stripId() const {
    return SandboxAdNetwork::kBannerItemPrefix + std::to_string(state_.serial());
}

std::string SandboxBannerUnit::label(bool twoLines) const {
    // A thin strip says only what it is: every glyph is a quad the frame pays for while the banner is up.
    if (!twoLines) return "Test ad";
    const std::string size =
        size_.fullWidth ? "smart banner" : "banner " + std::to_string(size_.width) + "x" + std::to_string(size_.height);
    return "Test ad\n" + size;
}

}  // namespace pr
