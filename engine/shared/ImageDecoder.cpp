// A private copy of stb_image, built here for PNG and JPEG alone: its functions are static to this file, so they
// never meet the full stb library the asset loader links. Every allocation it makes is capped by what an image of
// the header's size can need, so a small image whose data inflates without end fails early; JPEG Huffman tables are
// checked before it reads them (JpegTableCheck).
#include "engine/shared/ImageDecoder.h"

#include "engine/shared/JpegTableCheck.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace pr {
namespace {
// The decoding thread's cap on one allocation by stb_image; set around each call into it.
thread_local std::size_t allocationCap = 0;

// Zeroed: the JPEG decoder does not clear its own state, and a file whose scan names a Huffman table it never
// defined would otherwise be decoded with whatever the memory held.
void* stbMalloc(std::size_t n) {
    return n <= allocationCap ? std::calloc(1, n) : nullptr;
}
void* stbRealloc(void* p, std::size_t n) {
    return n <= allocationCap ? std::realloc(p, n) : nullptr;
}
}  // namespace
}  // namespace pr

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
// stb_image refuses a larger side itself, even when only the header is read.
#define STBI_MAX_DIMENSIONS 4096
#define STBI_MALLOC(n) pr::stbMalloc(n)
#define STBI_REALLOC(p, n) pr::stbRealloc(p, n)
#define STBI_FREE(p) std::free(p)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wtype-limits"
#pragma GCC diagnostic ignored "-Wpedantic"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace pr {

namespace {
static_assert(STBI_MAX_DIMENSIONS == ImageDecoder::kMaxSide);

// Header and tables of a JPEG, a PNG's chunk headers: room enough before the pixels.
constexpr std::size_t kSlackBytes = 64 * 1024;
// The most bytes an image of one pixel takes at any step: 4 channels of 16 bits, twice over while converting.
constexpr std::size_t kBytesPerPixel = 16;

bool startsWith(const std::string& bytes, const char* prefix, std::size_t n) {
    return bytes.size() >= n && std::memcmp(bytes.data(), prefix, n) == 0;
}

// "PNG" or "JPEG", or empty with why not in WHY.
std::string kindOf(const std::string& bytes, std::string& why) {
    if (startsWith(bytes, "\x89PNG\r\n\x1a\n", 8)) return "PNG";
    if (startsWith(bytes, "\xff\xd8\xff", 3)) return "JPEG";
    const char* other = startsWith(bytes, "GIF8", 4) ? "a GIF image"
                        : startsWith(bytes, "BM", 2) ? "a BMP image"
                        : startsWith(bytes, "RIFF", 4) && bytes.size() >= 12 && bytes.compare(8, 4, "WEBP") == 0
                            ? "a WebP image"
                            : "unknown bytes";
    why = std::string(other) + ", not a PNG or JPEG image";
    return "";
}

// PNG without its empty IDAT chunks, or empty when it has none: stb_image copies an empty first one into a buffer it
// has not made yet (a null pointer handed to memcpy). The chunks are walked as far as their headers are whole; an
// empty one cut short before its checksum goes too.
std::string withoutEmptyData(const std::string& png) {
    std::string out;
    std::size_t at = 8, kept = 0;
    while (at + 8 <= png.size()) {
        const auto* p = reinterpret_cast<const unsigned char*>(png.data() + at);
        const std::size_t length = (std::size_t{p[0]} << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
        if (length == 0 && png.compare(at + 4, 4, "IDAT") == 0) {
            out.append(png, kept, at - kept);
            kept = std::min(at + 12, png.size());
        }
        if (length > png.size() - at - 8) break;
        at += 12 + length;
    }
    if (kept == 0) return "";
    out.append(png, kept, std::string::npos);
    return out;
}

// stb_image's short word for the last failure on this thread, in a few words the log can show.
std::string reason() {
    const char* r = stbi_failure_reason();
    if (!r) return "unknown fault";
    if (std::strcmp(r, "outofmem") == 0) return "its data needs more memory than its size allows";
    return r;
}

}  // namespace

bool ImageDecoder::decode(const std::string& given, DecodedImage& out, std::string& error, const std::atomic<bool>*) {
    out = DecodedImage{};
    auto refuse = [&](const std::string& why) {
        error = "image refused: " + why;
        return false;
    };
    if (given.empty()) return refuse("no bytes");
    std::string why;
    const std::string kind = kindOf(given, why);
    if (kind.empty()) return refuse(why);
    const std::string stripped = kind == "PNG" ? withoutEmptyData(given) : "";
    const std::string& bytes = stripped.empty() ? given : stripped;
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return refuse("more than 2 GB of data");
    if (kind == "JPEG" && !JpegTableCheck::tablesFit(bytes)) return refuse("a JPEG Huffman table with over 256 codes");
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());

    int w = 0, h = 0, channels = 0;
    allocationCap = kSlackBytes;
    const bool header = stbi_info_from_memory(data, length, &w, &h, &channels) != 0;
    allocationCap = 0;
    // Having tried every format, stb_image only says it knows none; for a PNG or JPEG that means one of these.
    if (!header)
        return refuse("cannot read the " + kind + " header: damaged, or over " + std::to_string(kMaxSide) +
                      " pixels a side");
    if (w <= 0 || h <= 0) return refuse("the " + kind + " header gives no size");
    if (w > kMaxSide || h > kMaxSide)
        return refuse("the image is " + std::to_string(w) + " x " + std::to_string(h) + " pixels, over " +
                      std::to_string(kMaxSide) + " a side");

    const std::size_t pixels = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    allocationCap = std::max(2 * bytes.size(), kBytesPerPixel * pixels) + kSlackBytes;
    int dw = 0, dh = 0;
    stbi_uc* px = stbi_load_from_memory(data, length, &dw, &dh, &channels, 4);
    allocationCap = 0;
    if (!px) return refuse("cannot decode the " + kind + " image: " + reason());
    if (dw != w || dh != h) {
        stbi_image_free(px);
        return refuse("the " + kind + " image's size changed while decoding");
    }
    out.width = w;
    out.height = h;
    out.rgba.assign(px, px + pixels * 4);
    stbi_image_free(px);
    error.clear();
    return true;
}

}  // namespace pr
