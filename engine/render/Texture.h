// A texture or sprite image; the headless backend keeps its size and source, the window front end its pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/render/SpriteShape.h"

namespace pr {

struct AssetSource;
struct DecodedImage;

class SpritePainter;

class Texture : public Asset {
public:
    static constexpr const char* kKind = "texture";
    const char* kind() const override { return kKind; }

    int width = 0;
    int height = 0;
    std::string file;  // source image, empty for textures made at run time

    // Reads the size of a .png from its header, or a .json: {"width", "height"} alone is a plain white picture,
    // and "shapes" draws one (format in SpriteShape.h). Sides are at most 8192 pixels (1024 for shapes). Pixels are
    // made only when first asked for. Throws ContentError.
    static std::shared_ptr<Texture> load(const AssetSource& src);

    // The size pixels() makes: a drawing is painted at the size it is shown (see showAt), anything else at width x
    // height.
    int paintWidth() const { return paintWidth_ > 0 ? paintWidth_ : width; }
    int paintHeight() const { return paintHeight_ > 0 ? paintHeight_ : height; }
    // Steps of the declared size a drawing is painted at: eighths, so small layout changes do not paint it again.
    static constexpr int kPaintSteps = 8;
    // The UI shows the picture at WIDTH x HEIGHT pixels this frame. A drawing is painted at the largest size it has
    // been shown at, rounded up to an eighth of its declared size and never above it; when that grows, its pixels
    // are made again (the revision grows). Main thread, before its pixels are made for the frame.
    void showAt(float width, float height) const;
    // RGBA8, straight alpha, rows from the top, paintWidth() x paintHeight() pixels; made on the first call (main
    // thread): a .png is decoded (a bad one logs one line and shows a magenta and black checker), shapes are drawn, and
    // a texture with neither is opaque white.
    const std::vector<std::uint8_t>& pixels() const;
    // Grows whenever the pixels are replaced, so the window front end knows to upload them again. Unique across
    // textures, so a new texture never passes for an old one that had the same address.
    std::uint64_t revision() const { return revision_; }
    // Whether pixels() has made the pixels yet. Until then pixels() may be called from another thread, by one
    // thread at a time, as long as the main thread waits for it before using the texture.
    bool pixelsMade() const { return made_; }
    // Makes the pixels a band of rows at a time while TIMELEFT says so (at least one band per call), for a main
    // thread that may only spend a share of a frame: only a drawing is painted in bands, other pictures are made
    // whole. True once the pixels are made; the same pixels as pixels() makes. Main thread.
    bool paintSome(const std::function<bool()>& timeLeft) const;
    // Frees the pixels once the GPU holds them, when they can be made again (from the image file, the sprite cache or
    // the drawing): the next pixels() makes them anew, the revision unchanged. Pixels set at run time stay. Main
    // thread. The bytes freed, 0 when none were.
    std::size_t dropPixels() const;
    // Replaces size and pixels (WIDTH x HEIGHT RGBA8, rows from the top), e.g. for a picture made at run time.
    void setPixels(int width, int height, std::vector<std::uint8_t> rgba);
    // A texture made at run time from a decoded picture (e.g. WebRequest::takeImage()), its pixels moved in, not
    // copied; null for a picture without pixels.
    static std::shared_ptr<Texture> fromImage(DecodedImage&& image);

private:
    std::filesystem::path source_;
    // Set for a picture drawn from shapes, even when it has none.
    bool drawn_ = false;
    std::vector<SpriteShape> shapes_;
    // Names the drawing in the sprite cache: its file's content and size.
    std::uint64_t drawingKey_ = 0;
    // 0 until the picture is shown: painted at its declared size.
    mutable int paintWidth_ = 0, paintHeight_ = 0;
    mutable std::vector<std::uint8_t> pixels_;
    mutable bool made_ = false;
    // A drawing painted part way by paintSome.
    mutable std::shared_ptr<SpritePainter> painter_;
    // Set by setPixels: nothing could make these pixels again.
    bool setAtRunTime_ = false;
    mutable std::uint64_t revision_ = nextRevision();
    static std::uint64_t nextRevision();
    // The drawing's shapes and sprite cache key at the paint size.
    std::vector<SpriteShape> paintedShapes() const;
    std::uint64_t paintedKey() const;
};

}  // namespace pr
