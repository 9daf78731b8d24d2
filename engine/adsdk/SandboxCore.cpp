// Events are kept sorted as they are asked for, so the frame start only looks at the first one.
#include "engine/adsdk/SandboxCore.h"

#include <algorithm>
#include <utility>

#include "engine/adsdk/SandboxBannerUnit.h"
#include "engine/adsdk/SandboxHandlers.h"
#include "engine/adsdk/SandboxTarget.h"

namespace pr {

// Holds the sandbox network's shared clock, queue of owed events, request counters and overlay
// link. Units put events in through schedule, and collectDue takes out those the clock has
// reached, lets each unit apply its effect, and fills a batch of calls to be run afterwards.
// nextDue_ mirrors the front of pending_, so whatever changes the queue has to refresh it. A null
// overlay_ is what marks the core closed, after which schedule ignores new events.
SandboxCore::SandboxCore(SandboxSettings s, OverlayLayer& overlay) : settings(std::move(s)), overlay_(&overlay) {}

void SandboxCore::schedule(SandboxEvent event, double delay) {
    if (!open()) return;
    // A negative delay counts as zero, so an event is never due before the current clock reading.
    event.due = now_ + std::max(0.0, delay);
    event.order = nextOrder_++;
    // upper_bound lands behind equal due times, which keeps ties in the order asked: with 1.0 and
    // 1.2 pending, a new 1.0 goes between them.
    auto at = std::upper_bound(pending_.begin(), pending_.end(), event.due,
                               [](double due, const SandboxEvent& e) { return due < e.due; });
    pending_.insert(at, std::move(event));
    nextDue_ = pending_.front().due;
}

void SandboxCore::collectDue(std::vector<std::function<void()>>& batch) {
    auto end =
        std::find_if(pending_.begin(), pending_.end(), [&](const SandboxEvent& e) { return now_ + kDueSlack < e.due; });
    // The due events leave pending_ before any unit sees them, because a schedule call made from
    // arrive inserts into pending_ and would invalidate iterators into it.
    arriving_.assign(std::make_move_iterator(pending_.begin()), std::make_move_iterator(end));
    pending_.erase(pending_.begin(), end);
    nextDue_ = pending_.empty() ? std::numeric_limits<double>::infinity() : pending_.front().due;
    // A unit's effect may ask for more events; they go into pending_, not into this pass.
    for (SandboxEvent& e : arriving_) {
        if (e.kind == SandboxEvent::Kind::Started) {
            if (e.onStart) batch.push_back([call = std::move(e.onStart), map = std::move(e.adapters)] { call(map); });
            continue;
        }
        // The queue holds units weakly, so an event whose unit has been freed is dropped here.
        std::shared_ptr<SandboxTarget> unit = e.target.lock();
        if (!unit) continue;
        std::shared_ptr<SandboxHandlers> handlers = unit->arrive(e);
        if (!handlers) continue;
        // The call shares ownership of the handlers, so it stays valid if the unit is freed before
        // the batch runs; raise then checks whether they were closed.
        batch.push_back(
            [h = std::move(handlers), kind = e.kind, error = std::move(e.error)] { h->raise(kind, error); });
    }
    arriving_.clear();
}

void SandboxCore::countRequest(std::uint64_t serial, AdUnitKind kind) {
    ++perSerial_[serial];
    ++perKind_[static_cast<std::size_t>(kind)];
    ++requests_;
}

std::size_t SandboxCore::requestsOf(std::uint64_t serial) const {
    auto it = perSerial_.find(serial);
    return it == perSerial_.end() ? 0 : it->second;
}

void SandboxCore::close() {
    if (!open()) return;
    // Drawings come down while overlay() is still set, and pending_ is cleared after them, so an
    // event asked for meanwhile is dropped too.
    card_.takeDown();
    for (SandboxBannerUnit* b : banners_) b->dropStrip();
    banners_.clear();
    pending_.clear();
    nextDue_ = std::numeric_limits<double>::infinity();
    overlay_ = nullptr;
}

void SandboxCore::setScreen(float width, float height, float dpi) {
    if (width == width_ && height == height_ && dpi == dpi_) return;
    // All three values are stored before any layout call, so banners and card read the new screen
    // through the accessors.
    width_ = width;
    height_ = height;
    dpi_ = dpi;
    for (SandboxBannerUnit* b : banners_) b->layout();
    card_.layout();
}

void SandboxCore::addBanner(SandboxBannerUnit* banner) {
    banners_.push_back(banner);
}

void SandboxCore::removeBanner(SandboxBannerUnit* banner) {
    banners_.erase(std::remove(banners_.begin(), banners_.end(), banner), banners_.end());
}

}  // namespace pr
