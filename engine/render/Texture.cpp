// Only the image header is read at load, so headless runs stay cheap; pixels are made when first asked for.
#include "engine/render/Texture.h"

#include "engine/render/SpriteCache.h"

#include <atomic>

#include <stb/stb_image.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/Log.h"
#include "engine/os/SafeFile.h"
#include "engine/render/SpritePainter.h"
#include "engine/render/SpriteRaster.h"
#include "engine/scene/AssetStore.h"
#include "engine/scene/ContentError.h"
#include "engine/shared/AssetJson.h"
#include "engine/shared/DecodedImage.h"

namespace pr {

namespace {
// The signature, then the IHDR chunk's length and type, then width and height.
constexpr std::size_t kPngHeaderBytes = 24;
constexpr std::array<unsigned char, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Past what a GPU takes, and what a bad header could make the checker allocate.
constexpr std::uint32_t kMaxSide = 8192;
// The game's pictures are compressed PNGs far below this; a bigger file is refused rather than read into memory.
constexpr std::size_t kMaxPngBytes = 64 * 1024 * 1024;
// Shapes are painted in floats, four per pixel.
constexpr int kMaxShapeSide = 1024;
constexpr int kCheckerCell = 8;

// PNG stores numbers with the most significant byte first, so the bytes 00 00 01 00 give 256. Each
// shifted byte is widened to 32 unsigned bits beforehand, since a byte of 0x80 or more shifted by
// 24 would not fit a signed int.
std::uint32_t bigEndian32(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

std::shared_ptr<Texture> readPng(const AssetSource& src) {
    SafeFile::Opened file;
    std::string head, why;
    switch (SafeFile::open(src.file, kMaxPngBytes, SafeFile::Links::Follow, file, why)) {
        case SafeFile::Read::Done:
            break;
        case SafeFile::Read::Missing:
            throw ContentError(src.displayName, "", "", "file not found");
        case SafeFile::Read::TooBig:
        case SafeFile::Read::Unreadable:
            throw ContentError(src.displayName, "", "", "the file " + why);
    }
    if (!file.readAt(0, kPngHeaderBytes, head, why)) throw ContentError(src.displayName, "", "", "the file " + why);
    // A read that succeeds may still bring fewer bytes than asked for. Past this check every index
    // below, up to h[23], lies inside the buffer.
    if (head.size() != kPngHeaderBytes)
        throw ContentError(src.displayName, "", "", "not a PNG image: the file is too short");
    const auto* h = reinterpret_cast<const unsigned char*>(head.data());
    for (std::size_t i = 0; i < kPngSignature.size(); ++i)
        if (h[i] != kPngSignature[i]) throw ContentError(src.displayName, "", "", "not a PNG image");
    // Bytes 8 to 11 hold the chunk's length, always 13 for IHDR, and 12 to 15 its type; width and
    // height follow at 16 and 20.
    if (bigEndian32(h + 8) != 13 || h[12] != 'I' || h[13] != 'H' || h[14] != 'D' || h[15] != 'R')
        throw ContentError(src.displayName, "", "", "a PNG image must start with its IHDR header");
    std::uint32_t w = bigEndian32(h + 16), ht = bigEndian32(h + 20);
    if (w == 0 || ht == 0) throw ContentError(src.displayName, "", "", "the PNG header has an invalid size");
    // Compared while still unsigned, so a huge value is refused here and cannot turn negative in
    // the casts to int below.
    if (w > kMaxSide || ht > kMaxSide)
        throw ContentError(src.displayName, "", "", "the image is larger than 8192 pixels a side");
    auto t = std::make_shared<Texture>();
    t->width = static_cast<int>(w);
    t->height = static_cast<int>(ht);
    t->file = src.displayName;
    return t;
}

std::vector<std::uint8_t> checker(int width, int height) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Cells alternate along both axes: pixel (8, 0) gives 1 + 0, odd, so black; pixel (8,
            // 8) gives 1 + 1, even, so magenta.
            const bool magenta = ((x / kCheckerCell) + (y / kCheckerCell)) % 2 == 0;
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * width + x) * 4];
            p[0] = p[2] = magenta ? 255 : 0;
            p[1] = 0;
            p[3] = 255;
        }
    }
    return px;
}

// The decoded image, or the checker and one log line when it cannot be read or decoded at the size its header gave.
std::vector<std::uint8_t> decodePng(const std::filesystem::path& path, const std::string& name, int width, int height) {
    std::string bytes, why;
    if (SafeFile::read(path, kMaxPngBytes, bytes, why) != SafeFile::Read::Done) {
        debugLog("Texture ", name, ": cannot read the image (the file ", why.empty() ? "is gone" : why,
                 "), showing a checker");
        return checker(width, height);
    }
    int w = 0, h = 0, channels = 0;
    // The last argument asks for four channels whatever the file holds, so grey or RGB images also
    // arrive as RGBA. The byte limit above, 64 MiB, keeps the size within an int.
    stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    // The texture's size was fixed from the header at load, and users of the pixels count on it,
    // so a file replaced since then by one of another size is not accepted.
    if (data && w == width && h == height) {
        std::vector<std::uint8_t> px(data, data + static_cast<std::size_t>(w) * h * 4);
        stbi_image_free(data);
        return px;
    }
    const char* reason = stbi_failure_reason();
    const std::string fault = data ? "its size changed since it was loaded" : reason ? reason : "unknown fault";
    // Reached with data when only the size differs, and with null when decoding failed; freeing
    // null does nothing.
    stbi_image_free(data);
    debugLog("Texture ", name, ": cannot decode the image (", fault, "), showing a checker");
    return checker(width, height);
}

int sideOfShapes(const AssetJson& in, const char* member) {
    const int side = in.positiveInt(in.require(member), member);
    if (side > kMaxShapeSide) in.fail(member, "a texture drawn from shapes is at most 1024 pixels a side");
    return side;
}
}  // namespace

// One counter serves all textures, and the atomic step gives each caller its own number even
// across threads. Relaxed order is enough because the number guards no other data.
std::uint64_t Texture::nextRevision() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

// Leaves behind what pixels() later chooses by: source_ for an image file, drawn_ with the shapes
// and cache key for a drawing, neither for a plain white picture.
std::shared_ptr<Texture> Texture::load(const AssetSource& src) {
    if (!src.json) {
        auto t = readPng(src);
        t->source_ = src.file;
        return t;
    }
    AssetJson in(src);
    in.allowOnly({"width", "height", "shapes"});
    auto t = std::make_shared<Texture>();
    const nlohmann::json* shapes = in.find("shapes");
    if (!shapes) {
        t->width = in.positiveInt(in.require("width"), "width");
        t->height = in.positiveInt(in.require("height"), "height");
        if (t->width > int(kMaxSide)) in.fail("width", "a texture is at most 8192 pixels a side");
        if (t->height > int(kMaxSide)) in.fail("height", "a texture is at most 8192 pixels a side");
        return t;
    }
    t->width = sideOfShapes(in, "width");
    t->height = sideOfShapes(in, "height");
    t->shapes_ = SpriteShape::readAll(in, *shapes);
    t->drawn_ = true;
    t->drawingKey_ = SpriteCache::keyOf(src.file, t->width, t->height);
    return t;
}

// The members it fills are mutable, so a const texture can make its pixels late. made_ is set
// before the work and stays set for a checker too, so a bad image is not decoded and logged again
// at every call.
const std::vector<std::uint8_t>& Texture::pixels() const {
    if (made_ || width <= 0 || height <= 0) return pixels_;
    made_ = true;
    if (!source_.empty()) {
        pixels_ = decodePng(source_, file, width, height);
    } else if (drawn_) {
        // A drawing made once is kept on disk, keyed by its file's content, so later starts need not paint it.
        if (painter_) {
            // Begun in bands: the rest is painted now, to the same pixels.
            while (!painter_->step(paintHeight())) {
            }
            pixels_ = painter_->take();
            painter_.reset();
            SpriteCache::write(paintedKey(), paintWidth(), paintHeight(), pixels_);
        } else if (!SpriteCache::read(paintedKey(), paintWidth(), paintHeight(), pixels_)) {
            pixels_ = SpriteRaster::paint(paintWidth(), paintHeight(), paintedShapes());
            SpriteCache::write(paintedKey(), paintWidth(), paintHeight(), pixels_);
        }
    } else {
        pixels_.assign(static_cast<std::size_t>(width) * height * 4, 255);
    }
    return pixels_;
}

// Tries the sprite cache once, before a painter exists; after that the painter carries the
// progress from call to call. The loop tests the time only after a band, so even a call with no
// time left moves on.
bool Texture::paintSome(const std::function<bool()>& timeLeft) const {
    if (made_ || width <= 0 || height <= 0) return true;
    if (!drawn_) {
        pixels();
        return true;
    }
    if (!painter_) {
        if (SpriteCache::read(paintedKey(), paintWidth(), paintHeight(), pixels_)) {
            made_ = true;
            return true;
        }
        painter_ = std::make_shared<SpritePainter>(paintWidth(), paintHeight(), paintedShapes());
    }
    do {
        if (painter_->step()) {
            // The painter is done, so this only collects its pixels, lets it go and writes them to
            // the sprite cache.
            pixels();
            return true;
        }
    } while (timeLeft());
    return false;
}

void Texture::showAt(float shownWidth, float shownHeight) const {
    if (!drawn_ || setAtRunTime_ || width <= 0 || height <= 0) return;
    // Written as a negated test so that NaN is turned away as well as zero and negative sizes.
    if (!(shownWidth > 0) || !(shownHeight > 0)) return;
    // The larger ratio wins, so neither side is painted too small. A 64 x 64 drawing shown at 20 x
    // 30 needs 30 / 64 = 0.469, or 3.75 eighths; that rounds up to 4 steps and a 32 x 32 painting.
    const float need = std::max(shownWidth / static_cast<float>(width), shownHeight / static_cast<float>(height));
    // A hair under a step stays on it, so float noise in the layout does not paint a step larger.
    const int steps = std::clamp(static_cast<int>(std::ceil(need * kPaintSteps - 1e-3f)), 1, kPaintSteps);
    // Rounded up, so a side of 3 pixels at one step is still 1 pixel, while all 8 steps give
    // exactly the declared side.
    const int w = (width * steps + kPaintSteps - 1) / kPaintSteps, h = (height * steps + kPaintSteps - 1) / kPaintSteps;
    if (paintWidth_ > 0 && w <= paintWidth_ && h <= paintHeight_) return;
    // Only a first showing gets here, at the size used by default. Pixels already made or begun
    // stay valid, and noting the size keeps later, smaller showings from shrinking the painting.
    if (w == paintWidth() && h == paintHeight()) {
        paintWidth_ = w, paintHeight_ = h;
        return;
    }
    // On a first showing the old values are 0, so the size may drop below the declared one; after
    // that it only grows.
    paintWidth_ = std::max(w, paintWidth_);
    paintHeight_ = std::max(h, paintHeight_);
    // Made again at the new size; the new revision tells the GPU copies to go.
    std::vector<std::uint8_t>().swap(pixels_);
    made_ = false;
    // A painting begun in bands has the old size and cannot be carried on.
    painter_.reset();
    revision_ = nextRevision();
}

// Each axis has its own factor because the sides are rounded separately: 9 x 64 at 4 steps becomes
// 5 x 32, a factor of 0.556 across but 0.5 down.
std::vector<SpriteShape> Texture::paintedShapes() const {
    return SpritePainter::scaled(shapes_, static_cast<float>(paintWidth()) / static_cast<float>(width),
                                 static_cast<float>(paintHeight()) / static_cast<float>(height));
}

std::uint64_t Texture::paintedKey() const {
    return SpriteCache::keyAt(drawingKey_, width, height, paintWidth(), paintHeight());
}

// The source or drawing of a loaded texture stays in its members but is no longer used:
// setAtRunTime_ stops showAt and dropPixels from clearing made_, so pixels() keeps returning
// these.
void Texture::setPixels(int w, int h, std::vector<std::uint8_t> rgba) {
    assert(w > 0 && h > 0 && rgba.size() == static_cast<std::size_t>(w) * h * 4 && "setPixels needs w x h RGBA8");
    width = w;
    height = h;
    // Back to 0, so that paintWidth() and paintHeight() follow the new size.
    paintWidth_ = paintHeight_ = 0;
    pixels_ = std::move(rgba);
    made_ = true;
    painter_.reset();
    setAtRunTime_ = true;
    revision_ = nextRevision();
}

// Does nothing while a drawing is only part painted, since made_ is still false then. The count is
// the capacity, the memory really held, which may exceed the picture's size.
std::size_t Texture::dropPixels() const {
    if (!made_ || setAtRunTime_) return 0;
    const std::size_t bytes = pixels_.capacity();
    // Swapped out rather than cleared, so the memory itself goes.
    std::vector<std::uint8_t>().swap(pixels_);
    made_ = false;
    return bytes;
}

std::shared_ptr<Texture> Texture::fromImage(DecodedImage&& image) {
    // Negative sides count as 0, so they end in the null return instead of wrapping to a huge
    // size. A buffer that does not match its sides is refused too, which keeps the precondition of
    // setPixels.
    const std::size_t size = static_cast<std::size_t>(std::max(image.width, 0)) * std::max(image.height, 0) * 4;
    if (size == 0 || image.rgba.size() != size) return nullptr;
    auto t = std::make_shared<Texture>();
    t->setPixels(image.width, image.height, std::move(image.rgba));
    // Moving the pixels out leaves the old width and height behind; the reset keeps the caller's
    // picture from claiming a size it has no pixels for. A refused picture is left as it was.
    image = DecodedImage{};
    return t;
}

}  // namespace pr
