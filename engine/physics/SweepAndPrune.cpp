// The sweep order persists between steps, so restoring it is cheap when things move a little.
#include "engine/physics/SweepAndPrune.h"

#include <algorithm>

namespace pr {

namespace {
// Switching axes costs a full sort, so the spread along a new axis must clearly win.
constexpr double kAxisSwitchRatio = 1.5;
// Shifts allowed per entry before the insertion sort hands over to a full sort.
constexpr std::size_t kShiftBudgetPerEntry = 8;
}  // namespace

void SweepAndPrune::chooseAxis() {
    double sum[3] = {0, 0, 0}, sumSq[3] = {0, 0, 0};
    std::size_t n = 0;
    for (const Entry& e : entries_) {
        if (!e.tag) continue;
        ++n;
        for (int k = 0; k < 3; ++k) {
            double c = 0.5 * (double(e.lo[k]) + double(e.hi[k]));
            sum[k] += c;
            sumSq[k] += c * c;
        }
    }
    if (n < 2) return;
    double var[3];
    for (int k = 0; k < 3; ++k) var[k] = sumSq[k] - sum[k] * sum[k] / double(n);
    int best = axis_;
    for (int k = 0; k < 3; ++k)
        if (var[k] > var[best]) best = k;
    if (best == axis_ || var[best] <= var[axis_] * kAxisSwitchRatio) return;
    axis_ = best;
    std::sort(entries_.begin(), entries_.end(),
              [k = axis_](const Entry& a, const Entry& b) { return a.lo[k] < b.lo[k]; });
}

void SweepAndPrune::sort() {
    const int k = axis_;
    const std::size_t n = entries_.size();
    std::size_t budget = kShiftBudgetPerEntry * n + 64;
    for (std::size_t i = 1; i < n; ++i) {
        Entry e = entries_[i];
        std::size_t j = i;
        while (j > 0 && entries_[j - 1].lo[k] > e.lo[k]) {
            entries_[j] = entries_[j - 1];
            --j;
            if (--budget == 0) {
                entries_[j] = e;
                std::sort(entries_.begin(), entries_.end(),
                          [k](const Entry& a, const Entry& b) { return a.lo[k] < b.lo[k]; });
                return;
            }
        }
        entries_[j] = e;
    }
}

}  // namespace pr
