// Pixels decoded from an image file: width x height RGBA8, straight alpha, rows from the top.
#pragma once

#include <cstdint>
#include <vector>

namespace pr {

struct DecodedImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

}  // namespace pr
