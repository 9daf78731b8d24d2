// The sweep order persists between steps, so restoring it is cheap when things move a little.
#include "engine/physics/SweepAndPrune.h"

#include <algorithm>

namespace pr {

namespace {
// Switching axes costs a full sort, so the spread along a new axis must clearly win.
constexpr double kAxisSwitchRatio = 1.5;
// Shifts allowed per entry before the insertion sort hands over to a full sort.
constexpr std::size_t kShiftBudgetPerEntry = 8;
// Fewer boxes than this are swept whole: stripes would not pay for their set-up.
constexpr std::size_t kMinStriped = 64;
// Stripes are at least twice the boxes' mean width across them, so most boxes fall in one or two.
constexpr double kStripeWidthPerExtent = 2.0;
constexpr std::size_t kMaxStripes = 1024;
constexpr std::size_t kBoxesPerStripe = 8;
constexpr unsigned kStripeRecheckSteps = 16;
}  // namespace

void SweepAndPrune::chooseStripes() const {
    stripeCount_ = 0;
    // Across the wider of the two other axes, by the spread of the boxes' low ends.
    const int others[2] = {(axis_ + 1) % 3, (axis_ + 2) % 3};
    float lo[2] = {0, 0}, hi[2] = {0, 0};
    double extent[2] = {0, 0};
    std::size_t tagged = 0;
    for (const Entry& e : entries_) {
        if (!e.tag) continue;
        for (int k = 0; k < 2; ++k) {
            const float a = e.lo[others[k]];
            if (tagged == 0 || a < lo[k]) lo[k] = a;
            if (tagged == 0 || a > hi[k]) hi[k] = a;
            extent[k] += double(e.hi[others[k]]) - double(a);
        }
        ++tagged;
    }
    if (tagged < kMinStriped) return;
    const int k = (double(hi[1]) - double(lo[1]) > double(hi[0]) - double(lo[0])) ? 1 : 0;
    const double range = double(hi[k]) - double(lo[k]);
    const double width = std::max(kStripeWidthPerExtent * extent[k] / double(tagged), 1e-6);
    const double wanted = std::min(range / width, double(std::min(kMaxStripes, tagged / kBoxesPerStripe)));
    if (!(wanted >= 2.0)) return;
    stripeCount_ = static_cast<std::size_t>(wanted);
    stripeAxis_ = others[k];
    stripeBase_ = lo[k];
    stripeScale_ = static_cast<float>(double(stripeCount_) / range);
}

bool SweepAndPrune::buildStripes() const {
    stripeStart_.clear();
    stripeItems_.clear();
    if (entries_.size() < kMinStriped) return false;
    // The cut is chosen again every few steps: any cut finds the same pairs, only the time they take changes.
    if (stripeAge_ == 0 || stripeChosenFor_ != axis_) {
        chooseStripes();
        stripeAge_ = kStripeRecheckSteps;
        stripeChosenFor_ = axis_;
    }
    --stripeAge_;
    if (stripeCount_ < 2) return false;
    const std::size_t count = stripeCount_;
    // Counted first, then filled in sweep order: one flat list, stripe by stripe.
    stripeStart_.assign(count + 1, 0);
    for (const Entry& e : entries_) {
        if (!e.tag) continue;
        const std::size_t first = stripeOf(e.lo[stripeAxis_]), last = stripeOf(e.hi[stripeAxis_]);
        for (std::size_t s = first; s <= last; ++s) ++stripeStart_[s + 1];
    }
    for (std::size_t s = 0; s < count; ++s) stripeStart_[s + 1] += stripeStart_[s];
    stripeItems_.resize(stripeStart_[count]);
    std::vector<std::uint32_t>& fill = stripeFill_;
    fill.assign(stripeStart_.begin(), stripeStart_.end() - 1);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (!e.tag) continue;
        const std::size_t first = stripeOf(e.lo[stripeAxis_]), last = stripeOf(e.hi[stripeAxis_]);
        for (std::size_t s = first; s <= last; ++s) stripeItems_[fill[s]++] = static_cast<std::uint32_t>(i);
    }
    return true;
}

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
