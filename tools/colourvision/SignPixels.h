// Finds a sign's pixels as those that change when it is hidden, and their mean colour in linear light.
#pragma once

#include <cstddef>
#include <vector>

#include "tools/colourvision/ColourVision.h"

namespace pr {

class SignPixels {
public:
    // A channel difference above this marks a pixel as the sign's.
    static constexpr int kThreshold = 12;

    // The pixels where WITH and WITHOUT differ (the pictures must have the same size).
    static std::vector<bool> differing(const Image8& with, const Image8& without);
    // Drops from both masks the pixels they share: what changes whichever kind is hidden (a spark, two signs
    // overlapping) belongs to neither.
    static void dropShared(std::vector<bool>& a, std::vector<bool>& b);
    static std::size_t count(const std::vector<bool>& mask);
    // The mean linear colour of PICTURE's pixels in MASK as KIND sees them; black for an empty mask.
    static ColourVision::Rgb meanSeen(const Image8& picture, const std::vector<bool>& mask, ColourVision::Kind kind);
};

}  // namespace pr
