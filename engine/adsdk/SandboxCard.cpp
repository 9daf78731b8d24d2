// The card is laid out in pixels from the screen's shorter side, so it looks the same in landscape and portrait.
#include "engine/adsdk/SandboxCard.h"

#include <algorithm>
#include <cmath>

#include "engine/adsdk/SandboxAdNetwork.h"
#include "engine/adsdk/SandboxCore.h"
#include "engine/ui/OverlayLayer.h"

namespace pr {

namespace {
// Runs the one full-screen ad slot as a small state machine over a fixed set of overlay items.
// Showing records the unit, its serial and the start time, adds the items and schedules the
// opening event; the per-frame update then derives the countdown, the close control and the timed
// reward from the core's clock. Closing removes the items and schedules the closed event, while a
// take-down removes them silently. Items are looked up by id at each use, so no pointer into the
// overlay is kept between calls.
const char* const kPanel = "ads.card.panel";
const char* const kTitle = "ads.card.title";
const char* const kKind = "ads.card.kind";
const char* const kCountdown = "ads.card.countdown";
// Bottom to top.
const char* const kItems[] = {SandboxAdNetwork::kCardItem, kPanel, kTitle, kKind, kCountdown,
                              SandboxAdNetwork::kCloseItem};

constexpr Color kBackdrop{0.04f, 0.045f, 0.06f, 0.97f};
constexpr Color kPanelColor{0.12f, 0.13f, 0.17f, 1.0f};
constexpr Color kTitleColor{1.0f, 0.78f, 0.25f, 1.0f};
constexpr Color kKindColor{0.72f, 0.76f, 0.84f, 1.0f};
constexpr Color kCountdownColor{0.92f, 0.93f, 0.96f, 1.0f};
constexpr Color kCloseColor{0.93f, 0.93f, 0.95f, 1.0f};
constexpr Color kCloseText{0.08f, 0.08f, 0.1f, 1.0f};
// Text items draw only their text.
constexpr Color kClear{0.0f, 0.0f, 0.0f, 0.0f};

// Position and font size are left unset here; place() fills them in for each item by its id.
OverlayItem textItem(const char* id, std::string text, const Color& color) {
    OverlayItem i;
    i.id = id;
    i.color = kClear;
    i.text = std::move(text);
    i.textColor = color;
    return i;
}
}  // namespace

bool SandboxCard::show(std::weak_ptr<SandboxTarget> unit, std::uint64_t serial, AdUnitKind kind) {
    // Refusing before any member changes leaves the ad that is up, and its clock, untouched.
    if (up_ || !core_.overlay()) return false;
    up_ = true;
    unit_ = std::move(unit);
    serial_ = serial;
    kind_ = kind;
    shownAt_ = core_.now();
    granted_ = false;
    addItems();
    // The countdown item was added with empty text, so this first update has to run after
    // addItems() to fill it.
    update();
    SandboxEvent opening;
    opening.kind = SandboxEvent::Kind::Opening;
    opening.target = unit_;
    core_.schedule(std::move(opening), core_.settings.latency);
    return true;
}

bool SandboxCard::close() {
    if (!up_) return false;
    removeItems();
    up_ = false;
    SandboxEvent closed;
    closed.kind = SandboxEvent::Kind::Closed;
    // The weak reference is given up to the event, as the slot no longer needs it. A rewarded ad
    // closed before its grant schedules this event and no reward.
    closed.target = std::move(unit_);
    core_.schedule(std::move(closed), core_.settings.latency);
    return true;
}

// Works whether or not the settings are interactive. A second call on the same ad still returns
// true but schedules no second reward.
bool SandboxCard::watchToEnd() {
    if (!up_ || kind_ != AdUnitKind::Rewarded) return false;
    if (!granted_) grant();
    update();
    return true;
}

void SandboxCard::unitGone(std::uint64_t serial) {
    // The serial is compared because the destroyed unit need not be the one on screen; destroying
    // another unit leaves the card up.
    if (up_ && serial_ == serial) takeDown();
}

// Callers check granted_ first, which keeps the reward to one event per showing.
void SandboxCard::grant() {
    granted_ = true;
    SandboxEvent reward;
    reward.kind = SandboxEvent::Kind::EarnedReward;
    reward.target = unit_;
    core_.schedule(std::move(reward), core_.settings.latency);
}

void SandboxCard::update() {
    if (!up_) return;
    const double elapsed = core_.now() - shownAt_ + SandboxCore::kDueSlack;
    const bool rewarded = kind_ == AdUnitKind::Rewarded;
    const bool interactive = core_.settings.interactive;
    if (rewarded && interactive && !granted_ && elapsed >= SandboxAdNetwork::kRewardSeconds) grant();
    const double wait = rewarded ? SandboxAdNetwork::kRewardSeconds : SandboxAdNetwork::kCloseAfterSeconds;
    // Rounds up, so the count reaches 0 only when the wait is over. Leaving the slack aside, an
    // interstitial shown at 20.0 and updated at 22.3 has 2.3 s elapsed, and ceil(5 - 2.3) gives 3.
    const int left = static_cast<int>(std::max(0.0, std::ceil(wait - elapsed)));
    // A rewarded ad can be closed from the start, an interstitial only at 0. Without interactive
    // settings neither shows its close control, and the reward waits for watchToEnd().
    const bool closable = interactive && (rewarded || left == 0);
    // The granted flag is compared too, since watchToEnd() can change the text while the seconds
    // stay the same.
    if (left == shownSeconds_ && closable == shownClosable_ && granted_ == shownGranted_) return;
    shownSeconds_ = left;
    shownClosable_ = closable;
    shownGranted_ = granted_;
    OverlayLayer* overlay = core_.overlay();
    if (!overlay) return;
    if (OverlayItem* c = overlay->find(kCountdown)) c->text = countdownText(left, closable);
    if (OverlayItem* x = overlay->find(SandboxAdNetwork::kCloseItem)) x->visible = closable;
}

std::string SandboxCard::countdownText(int secondsLeft, bool closable) const {
    if (kind_ == AdUnitKind::Rewarded)
        return granted_ ? "Reward granted" : "Reward in " + std::to_string(secondsLeft) + " s";
    if (secondsLeft > 0) return "Close in " + std::to_string(secondsLeft) + " s";
    // Reached at zero seconds; without interactive settings there is no X to tap, so the text says
    // the ad stays.
    return closable ? "Tap X to close" : "Stays up until closed";
}

// Items are added in the order of kItems, so the backdrop lies lowest and the close control on
// top.
void SandboxCard::addItems() {
    OverlayLayer* overlay = core_.overlay();
    if (!overlay) return;
    OverlayItem backdrop;
    backdrop.id = SandboxAdNetwork::kCardItem;
    backdrop.color = kBackdrop;
    overlay->add(std::move(backdrop));
    OverlayItem panel;
    panel.id = kPanel;
    panel.color = kPanelColor;
    overlay->add(std::move(panel));
    overlay->add(textItem(kTitle, "Test ad", kTitleColor));
    overlay->add(textItem(kKind, kind_ == AdUnitKind::Rewarded ? "Rewarded" : "Interstitial", kKindColor));
    overlay->add(textItem(kCountdown, "", kCountdownColor));
    OverlayItem close;
    close.id = SandboxAdNetwork::kCloseItem;
    close.color = kCloseColor;
    close.text = "X";
    close.textColor = kCloseText;
    close.visible = false;
    // The handler holds the core weakly, so an item on the overlay neither keeps the core alive
    // nor reaches it once it is gone.
    close.onClick = [core = core_.weak_from_this()] {
        if (auto c = core.lock()) c->card().close();
    };
    overlay->add(std::move(close));
    // The seconds left are never negative, so -1 matches no real count and forces the next
    // update() to write the text and the close control.
    shownSeconds_ = -1;
    place();
}

void SandboxCard::removeItems() {
    if (OverlayLayer* overlay = core_.overlay())
        for (const char* id : kItems) overlay->remove(id);
}

void SandboxCard::takeDown() {
    if (!up_) return;
    removeItems();
    up_ = false;
    // Only the reference is dropped; events scheduled earlier for this unit are not withdrawn
    // here.
    unit_.reset();
}

void SandboxCard::layout() {
    if (up_) place();
}

void SandboxCard::raise() {
    OverlayLayer* overlay = core_.overlay();
    if (!up_ || !overlay) return;
    // Adding the items again from bottom to top keeps their order among themselves. Each is copied
    // before add() runs, so the call does not take its argument from the overlay's own storage.
    for (const char* id : kItems)
        if (const OverlayItem* i = overlay->find(id)) overlay->add(OverlayItem(*i));
}

void SandboxCard::place() {
    OverlayLayer* overlay = core_.overlay();
    if (!overlay) return;
    const float w = core_.screenWidth(), h = core_.screenHeight();
    const float side = std::min(w, h);
    // The width cap matters in portrait: at 1920x1080 the panel is min(1651.2, 1404) = 1404 wide,
    // at 1080x1920 it is min(928.8, 1404) = 928.8, and both are 669.6 high.
    const float pw = std::min(w * 0.86f, side * 1.3f), ph = side * 0.62f;
    const UiBox centre{0.5f, 0.5f, 0.0f, 0.0f};
    auto set = [&](const char* id, UiBox anchors, UiBox offsets, float fontSize) {
        if (OverlayItem* i = overlay->find(id)) {
            i->anchors = anchors;
            i->offsets = offsets;
            i->fontSize = fontSize;
        }
    };
    set(SandboxAdNetwork::kCardItem, {0.0f, 0.0f, 1.0f, 1.0f}, {}, 32.0f);
    set(kPanel, centre, {-pw / 2, -ph / 2, pw, ph}, 32.0f);
    set(kTitle, centre, {-pw / 2, ph * 0.12f, pw, ph * 0.3f}, side * 0.11f);
    set(kKind, centre, {-pw / 2, -ph * 0.08f, pw, ph * 0.18f}, side * 0.06f);
    set(kCountdown, centre, {-pw / 2, -ph * 0.4f, pw, ph * 0.2f}, side * 0.05f);
    // The close control never gets smaller than 48 pixels; the tenth of the shorter side takes
    // over above 480, giving 108 at 1080.
    const float c = std::max(48.0f, side * 0.1f), margin = side * 0.04f;
    set(SandboxAdNetwork::kCloseItem, {1.0f, 1.0f, 0.0f, 0.0f}, {-c - margin, -c - margin, c, c}, c * 0.62f);
}

}  // namespace pr
