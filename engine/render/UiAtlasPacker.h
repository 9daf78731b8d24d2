// Where each UI picture lies in the UI atlas: shelves packed left to right, the atlas as small as its pictures allow
// (it grows, up to a limit, when a frame brings more), started over when full of pictures no longer in use. A
// picture's pixels are handed to the upload callback once and then dropped; a repack makes them again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace pr {

class Texture;

class UiAtlasPacker {
public:
    static constexpr int kStartWidth = 256;
    static constexpr int kStartHeight = 256;
    static constexpr int kMaxWidth = 2048;
    static constexpr int kMaxHeight = 1024;
    // From this width on the atlas grows 512 texels wider at a time (1536 before 2048), not twice as wide.
    static constexpr int kStepUpFrom = 1024;
    // Pictures wider or taller than this keep a texture of their own.
    static constexpr int kLargest = 1024;
    // So do pictures of this many texels or more (a full-screen backdrop, a large dialog): one alone would make the
    // atlas grow to twice its size, most of it empty on every other screen.
    static constexpr long kLargestArea = 512L * 1024L;
    // Frames a picture goes unused before the room it takes may be given back.
    static constexpr std::uint64_t kIdleFrames = 120;
    // New pictures have their pixels made this many at a time, each group uploaded (and its pixels dropped) before
    // the next is made, so a new screen never holds all its pictures' pixels at once. Two painters at once keep the
    // start as quick as four did and hold 1 to 1.5 MB less at a screen's peak.
    static constexpr std::size_t kPrepareGroup = 2;

    struct Place {
        // Texture coordinates of the picture's texel centres at its corners, v = 0 at its top row.
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    };

    // The atlas starts over, empty, at WIDTH x HEIGHT.
    std::function<void(int width, int height)> onStart;
    // PIXELS (the picture's RGBA8, WIDTH x HEIGHT) go into the atlas at X, Y.
    std::function<void(const std::vector<std::uint8_t>& pixels, int x, int y, int width, int height)> onUpload;

    // Makes the pixels of pictures about to be uploaded, e.g. several at once.
    using Prepare = std::function<void(const std::vector<const Texture*>&)>;

    // Call at the start of each frame with the pictures it may place: the atlas grows or starts over when those it
    // does not hold would not fit, and places them now (their pixels made by PREPARE first, when given, a group of
    // kPrepareGroup at a time).
    void beginFrame(const std::vector<const Texture*>& pictures, const Prepare& prepare = {});
    // Where TEX lies, placed (and uploaded) on first use or when its pixels changed; false when it is too large or
    // does not fit, and it is drawn from a texture of its own.
    bool place(const Texture& tex, Place& out);

    // Whether TEX is placed with its current pixels.
    bool holds(const Texture& tex) const;
    int width() const { return width_; }
    int height() const { return height_; }
    // Bytes of picture pixels dropped since the last call.
    std::size_t takeDroppedBytes();

private:
    struct Entry {
        Place place;
        std::uint64_t revision = 0;
        std::uint64_t usedFrame = 0;
    };
    struct Shelves {
        int x = 0, y = 0, height = 0;
        // Room for W x H in an atlas of ATLASW x ATLASH at X, Y; false when it is full.
        bool pack(int w, int h, int atlasW, int atlasH, int& outX, int& outY);
    };
    // Whether PICTURES fit after what is packed (or in the empty atlas), at the current size.
    bool fits(const std::vector<const Texture*>& pictures, bool fromEmpty) const;
    // PICTURES that can go in the atlas, each once, tallest first: ALL of them, or those it does not hold.
    std::vector<const Texture*> tallestFirst(const std::vector<const Texture*>& pictures, bool all) const;
    void start(int width, int height);
    // Sets the size to the smallest that holds PICTURES (or the largest).
    void sizeFor(const std::vector<const Texture*>& pictures);

    std::unordered_map<const Texture*, Entry> entries_;
    Shelves shelves_;
    int width_ = 0, height_ = 0;
    bool full_ = false;
    std::uint64_t frame_ = 0;
    std::size_t dropped_ = 0;
};

}  // namespace pr
