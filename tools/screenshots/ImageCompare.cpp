// Differences are measured per channel; a frame is "blank" when nearly every pixel has the same colour.
#include "tools/screenshots/ImageCompare.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

namespace pr {

namespace {
// A frame where one colour covers more than this share is blank (a cleared screen, a lost context).
constexpr double kMaxSingleColourShare = 0.97;
// A rendered frame has at least this many distinct colours, once each channel is cut to 5 bits.
constexpr std::size_t kMinColours = 24;
// The brightest pixel of an all-black frame stays below this.
constexpr int kBlackLevel = 8;
}  // namespace

bool ImageCompare::load(const std::string& file, Image8& out, std::string& error) {
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(file.c_str(), &w, &h, &n, 4);
    if (!px) {
        error = "cannot read '" + file + "' as a PNG image";
        return false;
    }
    out.width = w;
    out.height = h;
    out.rgba.assign(px, px + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(px);
    return true;
}

CompareResult ImageCompare::compare(const Image8& shot, const Image8& reference) {
    CompareResult r;
    if (shot.width != reference.width || shot.height != reference.height) {
        r.why = "size " + std::to_string(shot.width) + "x" + std::to_string(shot.height) +
                " differs from the reference's " + std::to_string(reference.width) + "x" +
                std::to_string(reference.height);
        return r;
    }
    const std::size_t pixels = static_cast<std::size_t>(shot.width) * shot.height;
    double total = 0;
    std::size_t changed = 0;
    for (std::size_t p = 0; p < pixels; ++p) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) {
            int d = std::abs(int(shot.rgba[p * 4 + c]) - int(reference.rgba[p * 4 + c]));
            total += d;
            if (d > worst) worst = d;
        }
        if (worst > kPixelThreshold) ++changed;
    }
    r.meanDifference = pixels ? total / (3.0 * static_cast<double>(pixels)) : 0;
    r.changedShare = pixels ? static_cast<double>(changed) / static_cast<double>(pixels) : 0;
    r.same = r.meanDifference <= kMaxMeanDifference && r.changedShare <= kMaxChangedShare;
    if (!r.same)
        r.why = "mean difference " + std::to_string(r.meanDifference) + " (at most " +
                std::to_string(kMaxMeanDifference) + "), changed pixels " + std::to_string(r.changedShare * 100) +
                "% (at most " + std::to_string(kMaxChangedShare * 100) + "%)";
    return r;
}

std::string ImageCompare::blankReason(const Image8& shot) {
    const std::size_t pixels = static_cast<std::size_t>(shot.width) * shot.height;
    if (pixels == 0) return "the picture is empty";
    std::unordered_map<std::uint32_t, std::size_t> counts;
    int brightest = 0;
    for (std::size_t p = 0; p < pixels; ++p) {
        const std::uint8_t* c = &shot.rgba[p * 4];
        brightest = std::max({brightest, int(c[0]), int(c[1]), int(c[2])});
        std::uint32_t key = (std::uint32_t(c[0] >> 3) << 10) | (std::uint32_t(c[1] >> 3) << 5) | (c[2] >> 3);
        ++counts[key];
    }
    if (brightest < kBlackLevel) return "the picture is all black";
    std::size_t most = 0;
    for (const auto& [_, n] : counts) most = std::max(most, n);
    if (static_cast<double>(most) > kMaxSingleColourShare * static_cast<double>(pixels))
        return "the picture is one flat colour";
    if (counts.size() < kMinColours) return "the picture has only " + std::to_string(counts.size()) + " colours";
    return "";
}

}  // namespace pr
