// Serials count up across every network of the process, so no two units ever share one.
#include "engine/adsdk/SandboxUnitState.h"

#include <atomic>
#include <utility>

#include "engine/Log.h"
#include "engine/adsdk/SandboxCore.h"
#include "engine/adsdk/SandboxHandlers.h"

namespace pr {

namespace {
// Carries the bookkeeping units share: a process-wide serial, the destroyed flag, and the turning
// of a load into one scheduled answer. A load is counted in the core, given its outcome from the
// current settings, and queued there with a weak target. When the event falls due, handlersIfLive
// decides whether it can still be raised. Destroying closes the handlers, so calls already batched
// raise nothing either.
std::atomic<std::uint64_t> gNextSerial{1};

const char* kindName(AdUnitKind kind) {
    switch (kind) {
        case AdUnitKind::Interstitial:
            return "interstitial";
        case AdUnitKind::Rewarded:
            return "rewarded";
        case AdUnitKind::Banner:
            return "banner";
    }
    return "unit";
}

// Unit identifiers come from the game; a control character in one must not break a line of the answer.
std::string oneLine(const std::string& text) {
    std::string out = text;
    // The cast keeps bytes from 0x80 up, as in UTF-8 text, from comparing as negative where char
    // is signed; they pass unchanged. Each replaced byte becomes one '?', so the length stays the
    // same.
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}
}  // namespace

// Relaxed order is enough for the serial, since only the uniqueness of the number matters and no
// other data is published through it.
SandboxUnitState::SandboxUnitState(std::shared_ptr<SandboxCore> core, AdUnitKind kind, std::string unitId)
    : core_(std::move(core)),
      handlers_(std::make_shared<SandboxHandlers>()),
      kind_(kind),
      unitId_(std::move(unitId)),
      serial_(gNextSerial.fetch_add(1, std::memory_order_relaxed)) {}

bool SandboxUnitState::live() const {
    return !destroyed_ && core_->open();
}

void SandboxUnitState::setEvents(AdEvents events) {
    handlers_->set(std::move(events));
}

void SandboxUnitState::load(std::weak_ptr<SandboxTarget> target) {
    if (!live()) return;
    SandboxCore& core = *core_;
    // Counted before the answer is built, so the failure text includes this request: a unit's
    // first load reports request 1.
    core.countRequest(serial_, kind_);
    SandboxEvent answer;
    answer.target = std::move(target);
    // The outcome is fixed at request time; changing fill later does not alter an answer already
    // queued.
    if (core.settings.fill) {
        answer.kind = SandboxEvent::Kind::Loaded;
    } else {
        answer.kind = SandboxEvent::Kind::FailedToLoad;
        answer.error = noFill(kind_, unitId_, core.requestsOf(serial_), core.settings);
    }
    core.schedule(std::move(answer), core.settings.latency);
}

void SandboxUnitState::raiseLater(std::weak_ptr<SandboxTarget> target, SandboxEvent::Kind kind, double delay) {
    if (!live()) return;
    SandboxEvent e;
    e.kind = kind;
    e.target = std::move(target);
    core_->schedule(std::move(e), delay);
}

// True is returned only on the first call, which lets a caller run its own cleanup once. Closing
// the handlers waits for one running on another thread.
bool SandboxUnitState::destroy() {
    if (destroyed_) return false;
    destroyed_ = true;
    handlers_->close();
    return true;
}

std::shared_ptr<SandboxHandlers> SandboxUnitState::handlersIfLive() const {
    return destroyed_ ? nullptr : handlers_;
}

// Builds the texts from the settings as they are now. For a rewarded unit 'r1' on its second
// request, fullText ends "rewarded unit 'r1' (request 2)"; a single ready adapter A is listed as
// "A (no fill)", and an empty map gives "none".
AdError SandboxUnitState::noFill(AdUnitKind kind, const std::string& unitId, std::size_t request,
                                 const SandboxSettings& settings) {
    const std::string id = oneLine(unitId);
    std::string adapters;
    for (const auto& [name, state] : settings.adapters)
        adapters += (adapters.empty() ? "" : ", ") + oneLine(name) +
                    (state == AdapterState::Ready ? " (no fill)" : " (not ready)");
    AdError e;
    e.message = "No fill";
    e.fullText = "No fill: the sandbox network had no ad for " + std::string(kindName(kind)) + " unit '" + id +
                 "' (request " + std::to_string(request) + ")";
    e.responseInfo = "Response from the sandbox network after " + fmtNum(settings.latency) +
                     " s, no ad; adapters: " + (adapters.empty() ? "none" : adapters);
    return e;
}

}  // namespace pr
