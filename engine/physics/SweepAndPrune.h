// Broadphase: boxes kept sorted along one axis from step to step, swept for overlapping pairs.
#pragma once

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

    // Calls F(a, b) once for each pair of tagged entries whose boxes overlap.
    template <class F>
    void forEachOverlap(F&& f) const {
        const int a1 = (axis_ + 1) % 3, a2 = (axis_ + 2) % 3;
        const std::size_t n = entries_.size();
        for (std::size_t i = 0; i < n; ++i) {
            const Entry& a = entries_[i];
            if (!a.tag) continue;
            const float end = a.hi[axis_];
            for (std::size_t j = i + 1; j < n && entries_[j].lo[axis_] <= end; ++j) {
                const Entry& b = entries_[j];
                if (!b.tag || a.lo[a1] > b.hi[a1] || b.lo[a1] > a.hi[a1] || a.lo[a2] > b.hi[a2] || b.lo[a2] > a.hi[a2])
                    continue;
                f(a, b);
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

    std::vector<Entry> entries_;
    int axis_ = 0;
};

}  // namespace pr
