// Medians rather than means: a bright rim or a dark shadowed side on a few pixels must not decide the whole shape.
#include "tools/colourvision/StandOut.h"

#include <algorithm>

#include "tools/colourvision/SignPixels.h"

namespace pr {

double StandOut::medianLuminance(const Image8& picture, const std::vector<bool>& mask) {
    std::vector<double> values;
    // Stops at the end of the mask or of the last whole RGBA pixel, whichever comes first.
    for (std::size_t i = 0; i < mask.size() && i * 4 + 3 < picture.rgba.size(); ++i) {
        if (!mask[i]) continue;
        values.push_back(ColourVision::luminance({ColourVision::toLinear(picture.rgba[i * 4]),
                                                  ColourVision::toLinear(picture.rgba[i * 4 + 1]),
                                                  ColourVision::toLinear(picture.rgba[i * 4 + 2])}));
    }
    if (values.empty()) return 0.0;
    // For an even number of values this is the upper of the middle two: with 4 values, index 2,
    // the third smallest. nth_element puts just that one in its sorted place, which is cheaper
    // than a full sort.
    const auto mid = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), mid, values.end());
    return *mid;
}

StandOut::Result StandOut::measure(const Image8& with, const Image8& without) {
    const std::vector<bool> mask = SignPixels::differing(with, without);
    Result r;
    r.pixels = SignPixels::count(mask);
    // With nothing changed the result keeps its defaults, contrast 1 included, so callers tell
    // this case by pixels being 0.
    if (r.pixels == 0) return r;
    r.shape = medianLuminance(with, mask);
    // The same mask on the other picture reads exactly the background the shape covered.
    r.behind = medianLuminance(without, mask);
    r.contrast = ColourVision::contrast(r.shape, r.behind);
    return r;
}

}  // namespace pr
