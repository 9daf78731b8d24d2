// Feeds the image decoder any bytes, as a web answer could, with a cancel flag that stays down; a taken image has
// exactly its pixels.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/shared/ImageDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    pr::DecodedImage image;
    std::string error;
    static const std::atomic<bool> cancel{false};
    const bool ok = pr::ImageDecoder::decode(bytes, image, error, &cancel);
    if (ok != error.empty()) std::abort();
    if (!ok) return 0;
    const auto pixels = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != pixels * 4) std::abort();
    return 0;
}
