// Turns the bytes of a PNG or JPEG image (e.g. a web answer) into RGBA8 pixels; anything else is refused. Safe on
// any thread, several at once; a decode can be stopped from another thread.
#pragma once

#include <atomic>
#include <chrono>
#include <string>

#include "engine/shared/DecodedImage.h"

namespace pr {

class ImageDecoder {
public:
    static constexpr int kMaxSide = 4096;
    // Processor time one picture may take on its thread. A 4096 x 4096 JPEG of 8 MB (the most a web answer brings)
    // takes up to 0.35 s of it in a Release build, 0.8 s with the address sanitizer and 3.5 s with the thread one; a
    // file that takes longer is made to, and the costliest known within the JPEG pre-pass takes 1 s in Release.
    static constexpr std::chrono::milliseconds kBudget{20000};

    // False, with OUT empty and one line in ERROR, for bytes that are not a whole PNG or JPEG image of at most
    // kMaxSide pixels a side, or that take over kBudget to decode. The size is checked from the header before any
    // pixel is decoded. When *CANCEL turns true (from any thread) a running decode stops and fails "image refused:
    // decoding cancelled": a JPEG within one scan's work (up to 15 ms at 4096 x 4096 in Release), a PNG once its
    // data is inflated (25 ms).
    static bool decode(const std::string& bytes, DecodedImage& out, std::string& error,
                       const std::atomic<bool>* cancel = nullptr);
    // The same under another budget, so that tests can show the refusal without spending seconds.
    static bool decode(const std::string& bytes, DecodedImage& out, std::string& error, const std::atomic<bool>* cancel,
                       std::chrono::milliseconds budget);
    // The size in WIDTH and HEIGHT that the header of BYTES gives, when decode() would go on from it (a PNG or JPEG of
    // a size it takes); else false with decode()'s line in ERROR. Only the header is read, cheap enough for a frame:
    // the browser checks a picture with it before its own decoder sees the bytes.
    static bool headerSize(const std::string& bytes, int& width, int& height, std::string& error);
};

}  // namespace pr
