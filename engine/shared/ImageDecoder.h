// Turns the bytes of a PNG or JPEG image (e.g. a web answer) into RGBA8 pixels; anything else is refused. Safe on
// any thread, several at once.
#pragma once

#include <atomic>
#include <string>

#include "engine/shared/DecodedImage.h"

namespace pr {

class ImageDecoder {
public:
    static constexpr int kMaxSide = 4096;

    // False, with OUT empty and one line in ERROR, for bytes that are not a whole PNG or JPEG image of at most
    // kMaxSide pixels a side. The size is checked from the header before any pixel is decoded.
    static bool decode(const std::string& bytes, DecodedImage& out, std::string& error,
                       const std::atomic<bool>* cancel = nullptr);
};

}  // namespace pr
