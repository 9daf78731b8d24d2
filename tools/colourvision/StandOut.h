// How well a shape stands out from what lies behind it: its pixels found as those that change when it is hidden,
// and the luminance contrast of those pixels with and without it.
#pragma once

#include <cstddef>
#include <vector>

#include "tools/colourvision/ColourVision.h"

namespace pr {

class StandOut {
public:
    struct Result {
        std::size_t pixels = 0;
        double shape = 0.0;
        double behind = 0.0;
        double contrast = 1.0;
    };

    // The median relative luminance of PICTURE's pixels in MASK (0 for an empty mask).
    static double medianLuminance(const Image8& picture, const std::vector<bool>& mask);
    // WITH shows the shape, WITHOUT the same view without it: the median luminance of the shape's pixels against the
    // median of the same pixels behind it, and their contrast ratio.
    static Result measure(const Image8& with, const Image8& without);
};

}  // namespace pr
