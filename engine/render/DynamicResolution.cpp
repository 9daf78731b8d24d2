// The step-up mark assumes the whole frame grows with the pixel count, so it errs on the side of staying down.
#include "engine/render/DynamicResolution.h"

#include <algorithm>

namespace pr {

namespace {
// A step up must land this far under the budget, so a frame on the edge does not bounce between two scales.
constexpr double kRaiseMargin = 0.9;
}  // namespace

DynamicResolution::DynamicResolution(const Settings& settings) : s_(settings), scale_(settings.maxScale) {}

void DynamicResolution::reset() {
    scale_ = s_.maxScale;
    over_ = under_ = 0;
}

double DynamicResolution::raiseMark() const {
    const double up = std::min(scale_ + s_.step, s_.maxScale);
    const double ratio = static_cast<double>(scale_) / up;
    return s_.budgetMs * ratio * ratio * kRaiseMargin;
}

float DynamicResolution::update(double frameMs) {
    if (frameMs > s_.budgetMs) {
        ++over_;
        under_ = 0;
    } else if (scale_ < s_.maxScale && frameMs < raiseMark()) {
        ++under_;
        over_ = 0;
    } else {
        over_ = under_ = 0;
    }
    if (over_ >= s_.framesToLower && scale_ > s_.minScale) {
        scale_ = std::max(s_.minScale, scale_ - s_.step);
        over_ = under_ = 0;
    } else if (under_ >= s_.framesToRaise) {
        scale_ = std::min(s_.maxScale, scale_ + s_.step);
        over_ = under_ = 0;
    }
    return scale_;
}

}  // namespace pr
