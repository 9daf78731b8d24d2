// Compares a screenshot with its reference picture, and tells a real frame from a black or empty one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pr {

struct Image8 {
    int width = 0, height = 0;
    // RGBA rows from the top.
    std::vector<std::uint8_t> rgba;
};

struct CompareResult {
    bool same = false;
    // Mean absolute difference over every colour channel, 0..255.
    double meanDifference = 0;
    // Share of pixels where some channel differs by more than the pixel threshold.
    double changedShare = 0;
    std::string why;
};

class ImageCompare {
public:
    // A channel difference above this marks a pixel as changed.
    static constexpr int kPixelThreshold = 40;
    // What still counts as the same picture: small shifts of edges, not a moved or missing object.
    static constexpr double kMaxMeanDifference = 2.5;
    static constexpr double kMaxChangedShare = 0.01;

    // False with ERROR set when FILE is not a readable PNG.
    static bool load(const std::string& file, Image8& out, std::string& error);
    static CompareResult compare(const Image8& shot, const Image8& reference);
    // Empty when the picture looks like a rendered frame; otherwise why not (all black, one flat colour, too
    // few colours for a lit scene or a UI).
    static std::string blankReason(const Image8& shot);
};

}  // namespace pr
