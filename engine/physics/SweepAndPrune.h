// Broadphase: boxes kept sorted along one axis from step to step, swept for overlapping pairs.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/physics/Aabb.h"

namespace pr {

class SweepAndPrune {
public:
    struct Entry {
        float lo[3];
        float hi[3];
        // The owner's id for the box.
        std::uint32_t id;
        // The owner's bits; zero means the box takes no part in this sweep.
        std::uint32_t tag;
    };

    void insert(std::uint32_t id) { entries_.push_back({{0, 0, 0}, {0, 0, 0}, id, 0}); }
    // Drops every entry whose id PRED accepts.
    template <class Pred>
    void removeIf(Pred&& pred) {
        std::erase_if(entries_, [&](const Entry& e) { return pred(e.id); });
    }

    // FILL(id, aabb) returns an id's tag and box, then the order is restored; untagged boxes stay as they were.
    template <class Fill>
    void refresh(Fill&& fill) {
        Aabb box;
        for (Entry& e : entries_) {
            e.tag = fill(e.id, box);
            if (!e.tag) continue;
            e.lo[0] = box.min.x, e.lo[1] = box.min.y, e.lo[2] = box.min.z;
            e.hi[0] = box.max.x, e.hi[1] = box.max.y, e.hi[2] = box.max.z;
        }
        chooseAxis();
        sort();
    }

    // Calls F(a, b) once for each pair of tagged entries whose boxes overlap, A before B in the sweep order.
    template <class F>
    void forEachOverlap(F&& f) const {
        const int a1 = (axis_ + 1) % 3, a2 = (axis_ + 2) % 3;
        if (!buildStripes()) {
            const std::size_t n = entries_.size();
            for (std::size_t i = 0; i < n; ++i) {
                const Entry& a = entries_[i];
                if (!a.tag) continue;
                const float end = a.hi[axis_];
                for (std::size_t j = i + 1; j < n && entries_[j].lo[axis_] <= end; ++j) {
                    const Entry& b = entries_[j];
                    if (!b.tag || a.lo[a1] > b.hi[a1] || b.lo[a1] > a.hi[a1] || a.lo[a2] > b.hi[a2] ||
                        b.lo[a2] > a.hi[a2])
                        continue;
                    f(a, b);
                }
            }
            return;
        }
        // Each stripe is swept on its own; a pair is reported in the one stripe holding the higher of its two
        // low ends across the stripes, which both boxes reach when they overlap.
        const int across = stripeAxis_;
        for (std::size_t s = 0; s + 1 < stripeStart_.size(); ++s) {
            const std::uint32_t* items = stripeItems_.data();
            const std::size_t begin = stripeStart_[s], end = stripeStart_[s + 1];
            for (std::size_t p = begin; p < end; ++p) {
                const Entry& a = entries_[items[p]];
                const float reach = a.hi[axis_];
                for (std::size_t q = p + 1; q < end; ++q) {
                    const Entry& b = entries_[items[q]];
                    if (b.lo[axis_] > reach) break;
                    if (a.lo[a1] > b.hi[a1] || b.lo[a1] > a.hi[a1] || a.lo[a2] > b.hi[a2] || b.lo[a2] > a.hi[a2])
                        continue;
                    if (stripeOf(std::max(a.lo[across], b.lo[across])) != s) continue;
                    f(a, b);
                }
            }
        }
    }

    std::size_t size() const { return entries_.size(); }
    int axis() const { return axis_; }

private:
    // Sweeps along the axis the boxes are most spread over (a road is long in one direction).
    void chooseAxis();
    // Insertion sort, near linear while the order barely changes between steps.
    void sort();

    // Cuts the plane across the sweep into stripes along the wider other axis, each listing the tagged entries
    // that reach it in sweep order; false when the boxes are too few or too spread for stripes to pay.
    bool buildStripes() const;
    // Picks the stripes' axis, start and width from the boxes as they are now; none when they would not pay.
    void chooseStripes() const;
    std::size_t stripeOf(float v) const {
        const float t = (v - stripeBase_) * stripeScale_;
        if (!(t > 0.0f)) return 0;
        const std::size_t last = stripeStart_.size() - 2;
        return t >= static_cast<float>(last) ? last : static_cast<std::size_t>(t);
    }

    std::vector<Entry> entries_;
    int axis_ = 0;
    // Rebuilt by every sweep and kept, so a steady step allocates nothing.
    mutable std::vector<std::uint32_t> stripeStart_;
    mutable std::vector<std::uint32_t> stripeItems_;
    mutable std::vector<std::uint32_t> stripeFill_;
    mutable std::size_t stripeCount_ = 0;
    mutable unsigned stripeAge_ = 0;
    mutable int stripeChosenFor_ = -1;
    mutable int stripeAxis_ = 1;
    mutable float stripeBase_ = 0.0f;
    mutable float stripeScale_ = 0.0f;
};

}  // namespace pr
