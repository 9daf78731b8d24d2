// Means are taken in linear light, where averaging colours is averaging light.
#include "tools/colourvision/SignPixels.h"

#include <algorithm>
#include <cstdlib>

namespace pr {

// Marks the pixels where two pictures differ, removes what two such masks share, and averages the
// marked pixels as one kind of vision sees them. Entry i of a mask stands for the four RGBA bytes
// from i * 4. Alpha is neither compared nor averaged.
std::vector<bool> SignPixels::differing(const Image8& with, const Image8& without) {
    const std::size_t n = std::min(with.rgba.size(), without.rgba.size()) / 4;
    std::vector<bool> mask(n, false);
    // One colour channel is enough, and the difference must exceed 12: 100 against 112 leaves the
    // pixel out, 100 against 113 marks it.
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t c = 0; c < 3 && !mask[i]; ++c)
            mask[i] = std::abs(int{with.rgba[i * 4 + c]} - int{without.rgba[i * 4 + c]}) > kThreshold;
    return mask;
}

void SignPixels::dropShared(std::vector<bool>& a, std::vector<bool>& b) {
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] && b[i]) a[i] = b[i] = false;
}

std::size_t SignPixels::count(const std::vector<bool>& mask) {
    return static_cast<std::size_t>(std::count(mask.begin(), mask.end(), true));
}

ColourVision::Rgb SignPixels::meanSeen(const Image8& picture, const std::vector<bool>& mask, ColourVision::Kind kind) {
    ColourVision::Rgb sum{};
    std::size_t n = 0;
    for (std::size_t i = 0; i < mask.size() && i * 4 + 3 < picture.rgba.size(); ++i) {
        if (!mask[i]) continue;
        const ColourVision::Rgb seen = ColourVision::simulate(
            {ColourVision::toLinear(picture.rgba[i * 4]), ColourVision::toLinear(picture.rgba[i * 4 + 1]),
             ColourVision::toLinear(picture.rgba[i * 4 + 2])},
            kind);
        for (std::size_t c = 0; c < 3; ++c) sum[c] += seen[c];
        ++n;
    }
    // With no marked pixel the division below would be 0 / 0 and give NaN.
    if (n == 0) return sum;
    for (double& v : sum) v /= static_cast<double>(n);
    return sum;
}

}  // namespace pr
